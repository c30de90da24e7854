#include "stress/embankment_pieces.h"

#include <cmath>

namespace veldor {

namespace {

// The embankment's own axes: u along the crest's centreline from `from`, v to its left.
struct Frame {
  PlanPoint origin;
  PlanPoint along;
  PlanPoint left;

  PlanPoint at(double u, double v) const {
    return {origin.x + u * along.x + v * left.x, origin.y + u * along.y + v * left.y};
  }
  PlanGradient gradient(double alongU, double alongV) const {
    return {alongU * along.x + alongV * left.x, alongU * along.y + alongV * left.y};
  }
};

}  // namespace

std::vector<GradedPiece> finiteEmbankmentPieces(PlanPoint from, PlanPoint to, double crestWidth,
                                                double toeWidth, double crestPressure) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  const Frame frame{from, {dx / length, dy / length}, {-dy / length, dx / length}};
  const double half = 0.5 * crestWidth;
  const double a = toeWidth;
  const double q = crestPressure;
  std::vector<GradedPiece> pieces;
  const auto add = [&](std::vector<PlanPoint> vertices, double u, double v, double gu, double gv) {
    pieces.push_back({std::move(vertices), frame.at(u, v), q, frame.gradient(gu, gv)});
  };
  if (crestWidth > 0.0)
    add({frame.at(0, -half), frame.at(length, -half), frame.at(length, half), frame.at(0, half)},
        0.0, 0.0, 0.0, 0.0);
  if (a <= 0.0) return pieces;
  for (const double side : {1.0, -1.0}) {  // left, right: v = side (half + distance)
    const double edge = side * half;
    const double toe = side * (half + a);
    add({frame.at(0, edge), frame.at(length, edge), frame.at(length, toe), frame.at(0, toe)}, 0.0,
        edge, 0.0, -side * q / a);
  }
  for (const double end : {-1.0, 1.0}) {  // at `from` (u <= 0), at `to` (u >= length)
    const double base = end < 0.0 ? 0.0 : length;
    const double toe = base + end * a;
    if (crestWidth > 0.0)
      add({frame.at(base, -half), frame.at(toe, -half), frame.at(toe, half), frame.at(base, half)},
          base, 0.0, -end * q / a, 0.0);
    for (const double side : {1.0, -1.0}) {
      // The hip at this corner: from the crest's corner O outward, the end's slope governs
      // where the distance along u is the larger, the side's where the one along v is.
      const double edge = side * half;
      const PlanPoint inner = frame.at(base, edge);
      const PlanPoint endToe = frame.at(toe, edge);
      const PlanPoint corner = frame.at(toe, edge + side * a);
      const PlanPoint sideToe = frame.at(base, edge + side * a);
      add({inner, endToe, corner}, base, edge, -end * q / a, 0.0);
      add({inner, corner, sideToe}, base, edge, 0.0, -side * q / a);
    }
  }
  return pieces;
}

}  // namespace veldor
