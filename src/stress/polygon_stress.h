#pragma once

#include <span>

#include "model/plan_vertex.h"

namespace veldor {

using PlanPoint = PlanVertex;

// The cross product of two plan vectors: positive when b lies anticlockwise of a.
inline double planCross(PlanPoint a, PlanPoint b) { return a.x * b.y - a.y * b.x; }

// A polygon's winding: +1 anticlockwise, -1 clockwise, 0 without area.
double windingOf(std::span<const PlanPoint> vertices);

// The vertical stress increase at `depth` (>= 0) below `at` from a uniform pressure over a
// simple polygon (convex or concave, either winding, at least three vertices, not closed by a
// repeated first vertex), as a fraction of that pressure, in double precision with the
// engine's own arctangents (the same bits everywhere).
//
// Boussinesq's point load integrated exactly over the triangle that each edge A-B makes with
// the point's plan position P: with h the distance from P to the edge's line, s the distance
// along the edge from the foot of that perpendicular to a vertex, and R the distance from the
// point at depth z to that vertex, the triangle gives
//   [atan2(s, h) - atan2(z s, h R) + z h s / ((h^2 + z^2) R)] from A to B, over 2 pi,
// signed by the triangle's winding against the polygon's. Points inside, outside, on an edge
// and on a vertex need no special case; at depth 0 it is the limit: 1 inside, 1/2 on an
// edge, the interior angle over 2 pi at a vertex, 0 outside.
double polygonVerticalStress(std::span<const PlanPoint> vertices, PlanPoint at, double depth);

}  // namespace veldor
