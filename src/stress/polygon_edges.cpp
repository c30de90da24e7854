#include "stress/polygon_edges.h"

#include <cmath>

#include "elementary/elementary.h"

namespace veldor {

namespace {

double cross(PlanPoint a, PlanPoint b) { return a.x * b.y - a.y * b.x; }

}  // namespace

PolygonEdge edgeSeenFrom(PlanPoint from, PlanPoint to) {
  PolygonEdge edge{};
  edge.turn = cross(from, to);
  if (edge.turn == 0.0) return edge;  // the point on the edge's line: no triangle
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  edge.h = std::fabs(edge.turn) / length;
  edge.hSquared = edge.h * edge.h;
  edge.along[0] = (from.x * dx + from.y * dy) / length;
  edge.along[1] = (to.x * dx + to.y * dy) / length;
  for (int end = 0; end < 2; ++end) {
    edge.planSquared[end] = edge.hSquared + edge.along[end] * edge.along[end];
    edge.angle[end] = elementary::atan2(edge.along[end], edge.h);
  }
  return edge;
}

double windingOf(std::span<const PlanPoint> vertices) {
  double twiceArea = 0.0;
  for (std::size_t i = 0; i < vertices.size(); ++i)
    twiceArea += cross(vertices[i], vertices[(i + 1) % vertices.size()]);
  return twiceArea > 0.0 ? 1.0 : twiceArea < 0.0 ? -1.0 : 0.0;
}

}  // namespace veldor
