#include "stress/polygon_gradient_stress.h"

#include <cmath>
#include <cstddef>
#include <numbers>

namespace veldor {

namespace {

// The triangle of P and the edge from a to b (both relative to P), signed by its winding,
// without the common factor z / (2 pi).
double edgeTriangle(PlanPoint a, PlanPoint b, double z, PlanGradient g) {
  const double turn = planCross(a, b);
  if (turn == 0.0) return 0.0;  // P on the edge's line: no triangle
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  const double length = std::sqrt(lengthSquared);
  // The distance from P to the edge's line, signed by the triangle's winding.
  const double signedH = turn / length;
  const double h = std::fabs(signedH);
  const double alongA = (a.x * dx + a.y * dy) / length;
  const double alongB = (b.x * dx + b.y * dy) / length;
  const double alongGradient = (g.x * dx + g.y * dy) / length;
  // The pressure at the perpendicular's foot, signedH times the gradient across the edge.
  const double atFoot = turn * (g.x * dy - g.y * dx) / lengthSquared;
  // The squared distance from the point at depth to the perpendicular's foot.
  const double footReachSquared = h * h + z * z;
  auto atVertex = [&](double along) {
    const double reach = std::sqrt(footReachSquared + along * along);
    return (atFoot * along / footReachSquared - alongGradient) / reach;
  };
  return signedH * (atVertex(alongB) - atVertex(alongA));
}

}  // namespace

double polygonGradientVerticalStress(std::span<const PlanPoint> vertices, PlanPoint at,
                                     double depth, PlanGradient gradient) {
  if (depth == 0.0) return 0.0;  // at the surface: z times the edges' bounded sum
  double sum = 0.0;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const PlanPoint& from = vertices[i];
    const PlanPoint& to = vertices[(i + 1) % vertices.size()];
    sum +=
        edgeTriangle({from.x - at.x, from.y - at.y}, {to.x - at.x, to.y - at.y}, depth, gradient);
  }
  return windingOf(vertices) * depth * sum / (2.0 * std::numbers::pi);
}

double linearPressureVerticalStress(std::span<const PlanPoint> vertices, PlanPoint at, double depth,
                                    PlanPoint reference, double pressureAtReference,
                                    PlanGradient gradient) {
  const double pressureAtPoint =
      pressureAtReference + gradient.x * (at.x - reference.x) + gradient.y * (at.y - reference.y);
  return pressureAtPoint * polygonVerticalStress(vertices, at, depth) +
         polygonGradientVerticalStress(vertices, at, depth, gradient);
}

}  // namespace veldor
