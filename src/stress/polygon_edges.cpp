/*
 * Works out, for one edge seen from a plan point, the depth-independent quantities that
 * edgeTriangle reads. It also gives the polygon's winding as the sign of twice its signed area.
 */
#include "stress/polygon_edges.h"

#include <cmath>

#include "elementary/faithful_atan2.h"

namespace veldor {

PolygonEdge edgeSeenFrom(PlanPoint from, PlanPoint to) {
  PolygonEdge edge{};
  edge.turn = planCross(from, to);
  // The other fields stay zero, and callers drop any edge whose turn is 0.
  if (edge.turn == 0.0) return edge;  // the point on the edge's line: no triangle
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  edge.h = std::fabs(edge.turn) / length;
  if (edge.h == 0.0) {  // closer to the line than a double tells: on it
    edge.turn = 0.0;
    return edge;
  }
  edge.hSquared = edge.h * edge.h;
  // The ends are taken relative to the point, so these projections onto the edge's direction are
  // measured from the perpendicular's foot.
  const double sA = (from.x * dx + from.y * dy) / length;
  const double sB = (to.x * dx + to.y * dy) / length;
  edge.along[0] = sA;
  edge.along[1] = sB;
  edge.planSquared[0] = from.x * from.x + from.y * from.y;
  edge.planSquared[1] = to.x * to.x + to.y * to.y;
  edge.alongProduct = sA * sB;
  edge.windingH = edge.turn > 0.0 ? edge.h : -edge.h;
  // windingH carries the sign of turn, so the subtended angle takes the triangle's winding.
  edge.subtended = elementary::kernels::faithfulAtan2(edge.windingH * (sB - sA),
                                                      edge.hSquared + edge.alongProduct);
  edge.sameSide = edge.alongProduct > 0.0;
  if (edge.sameSide) {
    edge.alongMagnitude[0] = std::fabs(sA);
    edge.alongMagnitude[1] = std::fabs(sB);
    const double squaresDifference = (sA - sB) * (sA + sB);
    // Multiplying by the sign of sA makes the value pair with the magnitudes |sA| and |sB| used
    // for same-side edges.
    edge.squaresDifference = sA > 0.0 ? squaresDifference : -squaresDifference;
  }
  return edge;
}

double windingOf(std::span<const PlanPoint> vertices) {
  double twiceArea = 0.0;
  for (std::size_t i = 0; i < vertices.size(); ++i)
    twiceArea += planCross(vertices[i], vertices[(i + 1) % vertices.size()]);
  // A degenerate polygon with zero area gives 0.
  return twiceArea > 0.0 ? 1.0 : twiceArea < 0.0 ? -1.0 : 0.0;
}

}  // namespace veldor
