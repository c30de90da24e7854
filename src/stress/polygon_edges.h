#pragma once

// The polygon's vertical stress edge by edge, split into what depends on the depth and what
// does not. Each edge A-B makes a triangle with the point's plan position P; with h the
// distance from P to the edge's line, s the distance along the edge from the foot of that
// perpendicular to a vertex, and R the distance from the point at depth z to that vertex,
// the triangle gives
//   [atan2(s, h) - atan2(z s, h R) + z h s / ((h^2 + z^2) R)] from A to B, over 2 pi,
// signed by the triangle's winding against the polygon's. h, s, h^2 + s^2 and atan2(s, h)
// are the same at every depth: PolygonEdge holds them. The rest, edgeTriangle below, is one
// template for a single depth and for lanes of depths, so that both evaluate the very same
// IEEE operations in the same order and give the same bits.

#include <cstddef>
#include <numbers>
#include <span>

#include "stress/polygon_stress.h"

namespace veldor {

// One edge seen from a plan point, both ends taken relative to the point.
struct PolygonEdge {
  double turn;  // from x to: its sign is the triangle's winding; 0 on the edge's line
  double h;
  double hSquared;
  double along[2];        // s at the edge's start and end
  double planSquared[2];  // h^2 + s^2 at each end
  double angle[2];        // atan2(s, h) at each end
};

PolygonEdge edgeSeenFrom(PlanPoint from, PlanPoint to);

// The polygon's winding: +1 anticlockwise, -1 clockwise, 0 without area.
double windingOf(std::span<const PlanPoint> vertices);

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

namespace polygon_lanes {
// Unnamed, like all the lane code: each kernel file gets its own copy, compiled with that
// file's instruction set.
namespace {

// The lane type L gives sqrt and atan2 on T, a double or a vector of doubles; atan2 must
// give the engine's scalar atan2 in every lane.
template <class L, class T>
T atVertex(const PolygonEdge& edge, std::size_t end, T z) {
  const double along = edge.along[end];
  const T reach = L::sqrt(edge.planSquared[end] + z * z);
  const T spread = edge.angle[end] - L::atan2(z * along, edge.h * reach);
  if (edge.h == 0.0) return spread;
  const T withDepth = spread + z * edge.h * along / ((edge.hSquared + z * z) * reach);
  return z == 0.0 ? spread : withDepth;
}

// The edge's triangle at depth z, signed by its winding; the caller leaves out the edges
// whose line passes through the point (turn 0), which add nothing.
template <class L, class T>
T edgeTriangle(const PolygonEdge& edge, T z) {
  const T value = atVertex<L>(edge, 1, z) - atVertex<L>(edge, 0, z);
  return edge.turn > 0.0 ? value : -value;
}

}  // namespace
}  // namespace polygon_lanes

}  // namespace veldor
