#pragma once

#include <span>

#include "stress/polygon_stress.h"

namespace veldor {

// The change of a pressure per unit length in plan along X and along Y.
struct PlanGradient {
  double x;
  double y;
};

// The vertical stress increase at `depth` (>= 0) below `at` from the pressure
// gradient.x (x - at.x) + gradient.y (y - at.y) over a simple polygon (as for
// polygonVerticalStress: convex or concave, either winding, not closed by a repeated first
// vertex), in double precision from IEEE operations alone (the same bits everywhere). The
// pressure is zero at the point's plan position; a pressure p(at) there adds
// p(at) x polygonVerticalStress.
//
// Boussinesq's point load integrated exactly over the triangle that each edge A-B makes with
// the point's plan position P: in polar coordinates about P the pressure is r times
// (gx cos t + gy sin t), and the point load's stress times r, integrated r dr along a ray out
// to rho, is z rho^3 / (2 pi (rho^2 + z^2)^(3/2)). Along the edge, with h the distance from P to
// its line, s the distance along it from the foot of that perpendicular, w the pressure at the foot
// and gs the gradient along the edge, the triangle gives
//   z h / (2 pi) [(w s / (h^2 + z^2) - gs) / R] from A to B,  R^2 = h^2 + s^2 + z^2,
// signed by the triangle's winding against the polygon's. Points inside, outside, on an edge
// and on a vertex need no special case. The stress falls to zero with the depth everywhere
// (as z |gradient| times a bounded factor), so at depth 0 it is 0.
double polygonGradientVerticalStress(std::span<const PlanPoint> vertices, PlanPoint at,
                                     double depth, PlanGradient gradient);

// The vertical stress at `depth` below `at` from the pressure
// pressureAtReference + gradient.x (x - reference.x) + gradient.y (y - reference.y) over the
// polygon, in that pressure's unit: the uniform part at the point's plan position plus the
// varying part. At depth 0 it is the pressure at the point inside, half of it on an edge, the
// interior angle over 2 pi of it at a vertex and nothing outside.
double linearPressureVerticalStress(std::span<const PlanPoint> vertices, PlanPoint at, double depth,
                                    PlanPoint reference, double pressureAtReference,
                                    PlanGradient gradient);

}  // namespace veldor
