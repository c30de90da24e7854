#include "stress/polygon_stress.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "elementary/elementary.h"

namespace veldor {

namespace {

double cross(PlanPoint a, PlanPoint b) { return a.x * b.y - a.y * b.x; }

// The winding of the polygon: +1 anticlockwise, -1 clockwise, 0 without area.
double windingOf(std::span<const PlanPoint> vertices) {
  double twiceArea = 0.0;
  for (std::size_t i = 0; i < vertices.size(); ++i)
    twiceArea += cross(vertices[i], vertices[(i + 1) % vertices.size()]);
  return twiceArea > 0.0 ? 1.0 : twiceArea < 0.0 ? -1.0 : 0.0;
}

// The integral's antiderivative at a vertex `along` from the perpendicular's foot.
double atVertex(double along, double h, double z) {
  const double reach = std::sqrt(h * h + along * along + z * z);
  const double spread = elementary::atan2(along, h) - elementary::atan2(z * along, h * reach);
  if (z == 0.0 || h == 0.0) return spread;
  return spread + z * h * along / ((h * h + z * z) * reach);
}

// The triangle of P and the edge from a to b (both relative to P), signed by its winding.
double edgeTriangle(PlanPoint a, PlanPoint b, double z) {
  const double turn = cross(a, b);
  if (turn == 0.0) return 0.0;  // P on the edge's line: no triangle
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  const double h = std::fabs(turn) / length;
  const double alongA = (a.x * dx + a.y * dy) / length;
  const double alongB = (b.x * dx + b.y * dy) / length;
  const double value = atVertex(alongB, h, z) - atVertex(alongA, h, z);
  return turn > 0.0 ? value : -value;
}

}  // namespace

double polygonVerticalStress(std::span<const PlanPoint> vertices, PlanPoint at, double depth) {
  double sum = 0.0;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const PlanPoint& from = vertices[i];
    const PlanPoint& to = vertices[(i + 1) % vertices.size()];
    sum += edgeTriangle({from.x - at.x, from.y - at.y}, {to.x - at.x, to.y - at.y}, depth);
  }
  return windingOf(vertices) * sum / (2.0 * std::numbers::pi);
}

}  // namespace veldor
