#pragma once

// The polygon's vertical stress edge by edge, split into what depends on the depth and what
// does not. Each edge A-B makes a triangle with the point's plan position P; with h the
// distance from P to the edge's line, s the distance along the edge from the foot of that
// perpendicular to a vertex, and R the distance from the point at depth z to that vertex,
// the triangle gives
//   [atan2(s, h) - atan2(z s, h R) + z h s / ((h^2 + z^2) R)] from A to B, over 2 pi,
// signed by the triangle's winding against the polygon's. atan2(s, h) from A to B, the angle
// the edge subtends at P, is atan2(h (sB - sA), h^2 + sA sB) (the two angles lie in
// (-pi/2, pi/2)); it, h, the s and the plan distances to the vertices are the same at every
// depth: PolygonEdge holds them.
//
// The two arctangents that change with depth make one: both lie in (-pi/2, pi/2), so their
// difference lies in (-pi, pi) and is the angle of the difference of their directions,
//   atan2(z sA, h RA) - atan2(z sB, h RB) = atan2(z h D, h^2 RA RB + z^2 sA sB),
// with D = sA RB - sB RA; and the last terms make -z h D / ((h^2 + z^2) RA RB). When sA and
// sB have the same sign, D is a difference of like terms that cancels as the point moves
// away; there it is (sA^2 - sB^2) (h^2 + z^2) / (sA RB + sB RA) instead, and both arguments
// of the arctangent are multiplied by |sA RB + sB RA| to spare a division.
//
// The rest, edgeTriangle below, is one template for a single depth and for lanes of depths,
// so that both evaluate the very same IEEE operations in the same order and give the same
// bits; its arctangent is elementary::kernels::faithfulAtan2, the same bits everywhere.

#include <cstddef>
#include <numbers>
#include <span>

#include "elementary/faithful_atan2.h"
#include "stress/polygon_stress.h"

namespace veldor {

// One edge seen from a plan point, both ends taken relative to the point.
struct PolygonEdge {
  double turn;  // from x to: its sign is the triangle's winding; 0 on the edge's line
  double h;
  double windingH;  // h with the sign of turn
  double hSquared;
  double along[2];           // sA and sB
  double planSquared[2];     // the squared plan distance to each end (h^2 + s^2)
  double subtended;          // atan2(sB, h) - atan2(sA, h), with the sign of turn
  bool startsAtLastEnd;      // in a polygon's list of edges, begins where the edge before ends
  bool endsAtFirstStart;     // ... ends where the first edge begins
  bool sameSide;             // sA and sB of one sign, neither 0
  double alongProduct;       // sA sB
  double alongMagnitude[2];  // |sA| and |sB|, for a same-side edge
  double squaresDifference;  // (sA - sB) (sA + sB), times the sign of sA, for a same-side edge
};

PolygonEdge edgeSeenFrom(PlanPoint from, PlanPoint to);

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

namespace polygon_lanes {
// Unnamed, like all the lane code: each kernel file gets its own copy, compiled with that
// file's instruction set.
namespace {

// The distance from the point at depth z to a vertex, from its squared plan distance.
template <class L, class T>
__attribute__((always_inline)) inline T reachOf(double planSquared, T zSquared) {
  return L::sqrt(planSquared + zSquared);
}

// The edge's triangle at depth z, signed by its winding, from the distances to its ends
// (reachOf); the caller leaves out the edges whose line passes through the point (turn 0),
// which add nothing. T is a double or a vector of doubles.
template <class T>
__attribute__((always_inline)) inline T edgeTriangle(const PolygonEdge& edge, T z, T zSquared,
                                                     T reachA, T reachB) {
  const T reaches = reachA * reachB;
  // With h's sign every term takes the triangle's winding: faithfulAtan2 is odd in y.
  const T zh = z * edge.windingH;
  const T across = edge.hSquared * reaches + zSquared * edge.alongProduct;
  T angle;
  T lastTerms;
  if (edge.sameSide) {
    const T sum = edge.alongMagnitude[0] * reachB + edge.alongMagnitude[1] * reachA;
    const T rise = zh * edge.squaresDifference;
    angle = elementary::kernels::faithfulAtan2(rise * (edge.hSquared + zSquared), across * sum);
    lastTerms = rise / (sum * reaches);
  } else {
    const T rise = zh * (edge.along[0] * reachB - edge.along[1] * reachA);
    angle = elementary::kernels::faithfulAtan2(rise, across);
    lastTerms = rise / ((edge.hSquared + zSquared) * reaches);
  }
  const T withDepth = edge.subtended + (angle - lastTerms);
  return z == 0.0 ? T{} + edge.subtended : withDepth;
}

}  // namespace
}  // namespace polygon_lanes

}  // namespace veldor
