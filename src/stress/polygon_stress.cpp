/*
 * Computes a polygon's vertical stress factor at one depth, summing each edge's triangle through
 * the same edge and reach helpers as the lane kernels.
 */
#include "stress/polygon_stress.h"

#include <cmath>
#include <cstddef>

#include "stress/polygon_edges.h"

namespace veldor {

namespace {

// One depth at a time.
struct OneDepth {
  static double sqrt(double v) { return std::sqrt(v); }
};

}  // namespace

double polygonVerticalStress(std::span<const PlanPoint> vertices, PlanPoint at, double depth) {
  double sum = 0.0;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const PlanPoint& from = vertices[i];
    // The modulo pairs the last vertex with the first, closing the polygon without a repeated
    // vertex.
    const PlanPoint& to = vertices[(i + 1) % vertices.size()];
    const PolygonEdge edge =
        edgeSeenFrom({from.x - at.x, from.y - at.y}, {to.x - at.x, to.y - at.y});
    if (edge.turn == 0.0) continue;
    const double zSquared = depth * depth;
    sum += polygon_lanes::edgeTriangle(
        edge, depth, zSquared, polygon_lanes::reachOf<OneDepth>(edge.planSquared[0], zSquared),
        polygon_lanes::reachOf<OneDepth>(edge.planSquared[1], zSquared));
  }
  // Multiplying by the winding makes either vertex order give the same sign.
  return windingOf(vertices) * sum / kTwoPi;
}

}  // namespace veldor
