#pragma once

#include <vector>

#include "html/contour_bands.h"
#include "html/page_data.h"

namespace veldor::html {

struct PlanBox {
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  bool empty = true;

  void include(double x, double y);
  double width() const { return xMax - xMin; }
  double height() const { return yMax - yMin; }
};

// The corners of a rectangle turned so that its xLength side has the plan slope of the
// area: c1 (-hx, -hy), c2 (+hx, -hy), c3 (+hx, +hy), c4 (-hx, +hy) on its own axes.
std::vector<PlanXY> rectangleCorners(const LoadedAreaView& area);

// Everything drawn in plan: areas, pile footprints, drawn loads (a strip or an embankment
// across its width at its two given vertices) and settlement points.
PlanBox drawnRegion(const PageData& page);

// The box grown on every side by a fraction of its larger side, and by at least minimum.
PlanBox withMargin(const PlanBox& box, double fraction, double minimum);

// What the plan shows: everything drawn with a margin of 8 % of its larger side on every side
// (one length unit around a lone point); 10 by 10 around the origin when nothing is drawn.
PlanBox planFrame(const PageData& page);

// The shortest side of any load in plan (a circle's diameter, a rectangle's or a pile
// footprint's shorter side), among those above zero; 0 when there is none.
double smallestLoadSide(const PageData& page);

// The largest round value (1, 2, 2.5 or 5 times a power of ten) not above value (> 0).
double roundSpacingAtMost(double value);

// A regular grid over the box at the finest round spacing not below spacing that gives at
// most maxNodes nodes, its nodes on multiples of the spacing. Values are left empty.
GridField gridOver(const PlanBox& box, double spacing, int maxNodes);

}  // namespace veldor::html
