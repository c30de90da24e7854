#pragma once

#include <span>

#include "stress/polygon_stress.h"
#include "stress/segment_sines.h"

// Westergaard's vertical stress increase, for a soil held against lateral strain by thin rigid
// layers (stratified or laterally reinforced soils), in double precision with the engine's own
// arctangent. Poisson's ratio nu of the soil between the layers enters through
//   eta = sqrt((1 - 2 nu) / (2 - 2 nu)),
// with 0 <= nu < 1/2; nu = 0 (eta^2 = 1/2) is the usual choice. `depth` (>= 0) is measured down
// from the plane the load acts on. Every form is the point load's
//   sigma_z = Q eta z / (2 pi (eta^2 z^2 + r^2)^(3/2))
// integrated exactly, so with k = eta z a uniform pressure over a sector reaching out to plan
// distance rho gives [1 - k / sqrt(k^2 + rho^2)] d(theta) / (2 pi).
//
// At depth 0 (or for nu = 1/2, where nothing spreads) the areas give the share of the angle
// they cover (1 inside, 1/2 on an edge), and the concentrated loads 0 off the load and
// +infinity on it, which the caller must test for (std::isinf).
namespace veldor {

// eta for Poisson's ratio nu.
double westergaardEta(double poissonRatio);

// A point load, per unit force, at plan distance `planDistance` from the point.
double westergaardPointLoadStress(double planDistance, double depth, double poissonRatio);

// A line load along the segment `from`-`to`, per unit force per unit length: with
// C^2 = k^2 + h^2 (h the plan distance to the segment's line) and s the distance along it,
//   k / (2 pi C^2) [s / sqrt(C^2 + s^2)] from end to end. A segment of no length gives 0.
double westergaardLineLoadStress(PlanPoint from, PlanPoint to, PlanPoint at, double depth,
                                 double poissonRatio);
// The same from the segment's place seen from the point (segmentPlace), worked out once.
double westergaardLineLoadStress(const SegmentPlace& place, double depth, double poissonRatio);

// An infinitely long line load at plan distance `offset`: k / (pi (k^2 + x^2)).
double westergaardInfiniteLineLoadStress(double offset, double depth, double poissonRatio);

// A uniform pressure over an infinitely long strip of `width`, the point at `offset` from its
// centre line: the infinite line load integrated across it, with b the half-width,
//   [atan2(offset + b, k) - atan2(offset - b, k)] / pi,
// which at depth 0 gives 1 inside, 1/2 on an edge and 0 outside.
double westergaardStripStress(double offset, double width, double depth, double poissonRatio);

// A uniform pressure over a simple polygon (as for polygonVerticalStress: either winding, no
// repeated first vertex), as a fraction of that pressure. Edge by edge: each edge A-B and the
// point's plan position P make a triangle; with h the distance from P to the edge's line, s
// the distance along it from the foot of the perpendicular and R_k = sqrt(h^2 + s^2 + k^2),
//   [atan2(s, h) - atan2(k s, h R_k)] from A to B, over 2 pi,
// signed by the triangle's winding against the polygon's.
double westergaardPolygonStress(std::span<const PlanPoint> vertices, PlanPoint at, double depth,
                                double poissonRatio);

// Below the corner of a `width` by `length` rectangle (m = B / z, n = L / z):
//   (1 / 2 pi) arccot(sqrt(eta^2 (1/m^2 + 1/n^2) + eta^4 / (m^2 n^2))),
// evaluated as atan2(B L, k sqrt(B^2 + L^2 + k^2)) / (2 pi), which holds at depth 0 too.
double westergaardCornerStress(double width, double length, double depth, double poissonRatio);

// A uniform pressure over a circle of `radius`, the point at plan distance `offset` from its
// centre. At the centre 1 - k / sqrt(k^2 + a^2) (a the radius). Elsewhere the exact value in
// complete elliptic integrals, evaluated by the arithmetic-geometric mean (square roots only):
// see docs/stress_methods.md.
double westergaardCircleStress(double radius, double offset, double depth, double poissonRatio);

}  // namespace veldor
