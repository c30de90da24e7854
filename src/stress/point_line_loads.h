#pragma once

#include "stress/polygon_stress.h"
#include "stress/segment_sines.h"

// Boussinesq's vertical stress increase under concentrated loads at the surface of an elastic
// half-space, in double precision: per unit force for a point load, per unit force per unit
// length for a line load. `depth` (>= 0) is measured down from the plane the load acts on.
//
// At depth 0 the stress is 0 everywhere off the load and unbounded on it: there these return
// +infinity, which the caller must test for (std::isinf) and report as a point on the load,
// where no finite stress exists.
namespace veldor {

// A point load at plan distance `planDistance` from the point: 3 z^3 / (2 pi R^5), with
// R^2 = r^2 + z^2.
double pointLoadVerticalStress(double planDistance, double depth);

// A line load along the straight segment `from`-`to` at the surface: the point load integrated
// exactly along it. With c^2 = h^2 + z^2 (h the plan distance from the point to the segment's
// line), s the distance along the line and u = s / sqrt(c^2 + s^2),
//   z^3 / (2 pi c^4) [u (3 - u^2)] from end to end.
// A segment of no length carries no load and gives 0.
double lineLoadVerticalStress(PlanPoint from, PlanPoint to, PlanPoint at, double depth);
// The same from the segment's place seen from the point (segmentPlace), worked out once.
double lineLoadVerticalStress(const SegmentPlace& place, double depth);

// An infinitely long line load (plane strain) at plan distance `offset` from the point:
// 2 z^3 / (pi (x^2 + z^2)^2), the finite line's limit.
double infiniteLineLoadVerticalStress(double offset, double depth);

}  // namespace veldor
