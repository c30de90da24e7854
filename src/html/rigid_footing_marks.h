#pragma once

#include <string>
#include <vector>

#include "html/page_data.h"
#include "html/plan_scale.h"

namespace veldor::html {

// The marks of the rigid footings on the plan: each footing's cells filled by their contact
// pressure on one colour scale shared by all footings, and an arrow across a footing that
// tilts, pointing where it settles more. Their style comes from kRigidFootingStyle, which
// only a page with rigid footings carries.

// The area a rigid footing stands for.
const LoadedAreaView& areaOf(const PageData& page, const RigidFooting& footing);

// The rigid footing of area number `area` (1-based), or none.
const RigidFooting* rigidFootingOf(const PageData& page, int area);

// A footing's least, mean and largest contact pressure; the mean is the load its cells carry
// over their area.
struct ContactPressures {
  double least = 0, mean = 0, largest = 0;
};
ContactPressures contactPressures(const RigidFooting& footing);

// The ends of the colour scale: the least and largest pressure over every footing's cells.
struct PressureSpan {
  double least = 0, largest = 0;
};
PressureSpan pressureSpan(const std::vector<RigidFooting>& footings);

// A footing flatter than 1 in 100 000 is taken as level: it gets no arrow.
inline constexpr double kNegligibleTilt = 1e-5;

// The slope of its plane along the steepest direction.
double totalTilt(const RigidFooting& footing);

// Its total tilt as "1 in N" (N rounded to a whole number), or "none" when negligible.
std::string tiltRatioText(const RigidFooting& footing);

// Every footing's cells, a group "rigid-footing" (data-id, data-area, data-cells) of
// polygons "contact-cell" each titled with its pressure.
std::string contactCellsSvg(const PlanScale& s, const PageData& page);

// An arrow "tilt-arrow" (data-id) centred on each footing that tilts, pointing toward where
// it settles more, titled with its tilt.
std::string tiltArrowsSvg(const PlanScale& s, const PageData& page);

// The legend's colour bar of the contact pressure with its title and five values from the
// least (class "pressure-legend-label"), at (x, y): a column, or a row when the legend stands
// below the plot. Returns the markup; `height` receives the height it takes.
std::string pressureLegendSvg(double x, double y, bool below, const PressureSpan& span,
                              const std::string& unit, double& height);

}  // namespace veldor::html
