#pragma once

#include <cstdint>
#include <span>

#include "model/plan_vertex.h"
#include "model/problem_data.h"
#include "stress/polygon_gradient_stress.h"
#include "stress/stress_options.h"
#include "stress/strip_stress.h"

namespace veldor {

// What a load spread in double precision is.
enum class DrawnShape {
  kOutline,     // a uniform pressure over a polygon
  kStrip,       // an infinitely long strip, uniform or rising across it (plane strain)
  kEmbankment,  // an infinitely long trapezoidal section (plane strain)
  kPoint,       // a force at a point
  kLine,        // a force per length along a segment
  kRectangle,   // an area: its four corners in order
  kCircle,      // an area: its centre and diameter
  kGraded,      // a pressure varying linearly over a polygon
};

// A load as the double-precision stress step takes it, with the depth of its plane below the
// ground. The vertices are an outline's or a rectangle's corners; a strip's or an
// embankment's first two lie on its centreline; a point's position, a line's ends, a circle's
// centre. The pressure is the outline's, the area's (negative where it unloads, as an
// excavation does), a strip's on its left edge (seen from the first vertex toward the
// second, rising by pressureRise to its right edge), an embankment's on its crest, a graded
// polygon's at its reference point; the force a point's or a line's per length.
struct PressedLoad {
  DrawnShape shape;
  std::span<const PlanVertex> vertices;
  double pressure;
  double depth;
  double width = 0.0;   // a strip's; a circle's diameter; a rectangle's side along its own x
  double length = 0.0;  // a rectangle's side across
  double slope = 0.0;   // the tangent of a rectangle's angle to the X axis
  double pressureRise = 0.0;
  EmbankmentSection section{};
  PlanVertex reference{};  // where a graded polygon's pressure is `pressure`
  PlanGradient gradient{};
};

// How the pressures spread: Problem::stressMethod and Westergaard's Poisson's ratio.
struct StressMethod {
  std::int32_t method;
  double poissonRatio;
};

// The vertical stress increase of one load at `depth` (>= 0) below its plane beneath `at`.
// A point's or line's own plane takes 0 (the stress there is 0 off the load and unbounded on
// it). Boussinesq spreads every shape but circles (which it spreads in the areas' single
// precision); Westergaard outlines, rectangles, circles, uniform strips, points and lines; the
// 2:1 method rectangles, circles and uniform strips: the input checks refuse the others.
double pressedLoadStress(const PressedLoad& load, const StressMethod& method, PlanVertex at,
                         double depth);

// Sets data.preciseStressIncrease to the stress step's single-precision stress increase plus
// every load's, in double precision, at the depth points below its plane (the plane itself
// takes the surface limit; the points above it take nothing). data.stressIncrease is then
// rounded from it. The settlement points are shared among threads as in the stress step;
// every thread count gives the same bits. Given `at`, one plan point per settlement point, the
// loads are spread beneath those points in double precision instead of the settlement points'.
void addDrawnLoadStress(ProblemData& data, std::span<const PressedLoad> loads,
                        const StressMethod& method, const StressOptions& options = {},
                        std::span<const PlanVertex> at = {});

}  // namespace veldor
