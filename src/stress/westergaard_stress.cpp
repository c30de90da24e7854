#include "stress/westergaard_stress.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

#include "elementary/elementary.h"
#include "stress/segment_sines.h"

namespace veldor {

namespace {

constexpr double kOnTheLoad = std::numeric_limits<double>::infinity();

// The sector integral's antiderivative at a vertex `along` from the perpendicular's foot:
// the angle swept, less the arcsine of k sin(phi) / sqrt(k^2 + h^2) written as an arctangent.
double atVertex(double along, double h, double k) {
  const double reach = std::sqrt(h * h + along * along + k * k);
  return elementary::atan2(along, h) - elementary::atan2(k * along, h * reach);
}

double edgeTriangle(PlanPoint a, PlanPoint b, double k) {
  const double turn = planCross(a, b);
  if (turn == 0.0) return 0.0;  // P on the edge's line: no triangle
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  const double h = std::fabs(turn) / length;
  const double alongA = (a.x * dx + a.y * dy) / length;
  const double alongB = (b.x * dx + b.y * dy) / length;
  const double value = atVertex(alongB, h, k) - atVertex(alongA, h, k);
  return turn > 0.0 ? value : -value;
}

// The circle off its centre, k > 0. Along the rim the sector integral is a contour integral
// whose parts are complete elliptic integrals of the first and third kinds; the third kind's
// transformation n -> m / n takes out the rim's singularity and leaves
//   sigma = 1/2 - k / (2 M) + (a^2 - d^2) S / (4 M k)
// with M and S from the arithmetic-geometric mean of a0 = sqrt(k^2 + (d + a)^2) and
// g0 = sqrt(k^2 + (d - a)^2) carried with p0 = k, Q0 = 1:
//   e_m = (p_m^2 - a_m g_m) / (p_m^2 + a_m g_m), p_m+1 = (p_m^2 + a_m g_m) / (2 p_m),
//   Q_m+1 = Q_m e_m / 2, M = lim a_m, S = sum of Q_m.
// e_0 < 0, and near the rim the Q_m from Q_1 on are close to -2^-m, so S is summed as
// D_m = Q_0 + ... + Q_m + Q_m, which grows by -Q_m (1 - e_m) >= 0 per step: S = D_m - Q_m.
double offCentreCircle(double radius, double offset, double k) {
  const double k2 = k * k;
  const double outer = offset + radius;
  const double inner = offset - radius;
  double a = std::sqrt(k2 + outer * outer);
  double g = std::sqrt(k2 + inner * inner);
  double p = k;
  double ag = a * g;
  double sumPlusLast = 2.0 * k2 / (k2 + ag);  // D_1 = 1 + e_0
  double q = (k2 - ag) / (k2 + ag) / 2.0;     // Q_1
  // Quadratic once a and g are close; a shallow point (a0 far from g0) takes some 30 steps.
  constexpr int kMostSteps = 64;
  for (int step = 0; step < kMostSteps; ++step) {
    const double p2 = p * p;
    p = (p2 + ag) / (2.0 * p);
    const double mean = (a + g) / 2.0;
    g = std::sqrt(ag);
    a = mean;
    ag = a * g;
    const double pNext2 = p * p;
    sumPlusLast -= q * 2.0 * ag / (pNext2 + ag);
    q *= (pNext2 - ag) / (pNext2 + ag) / 2.0;
    if (a - g <= 1e-15 * a && std::fabs(q) <= 1e-17 * sumPlusLast) break;
  }
  const double meanM = (a + g) / 2.0;
  const double sumS = sumPlusLast - q;
  return 0.5 - k / (2.0 * meanM) + (radius - offset) * (radius + offset) * sumS / (4.0 * meanM * k);
}

}  // namespace

double westergaardEta(double poissonRatio) {
  return std::sqrt((1.0 - 2.0 * poissonRatio) / (2.0 - 2.0 * poissonRatio));
}

double westergaardPointLoadStress(double planDistance, double depth, double poissonRatio) {
  const double k = westergaardEta(poissonRatio) * depth;
  if (k == 0.0) return planDistance == 0.0 ? kOnTheLoad : 0.0;
  const double squared = k * k + planDistance * planDistance;
  return k / (2.0 * std::numbers::pi * squared * std::sqrt(squared));
}

double westergaardLineLoadStress(PlanPoint from, PlanPoint to, PlanPoint at, double depth,
                                 double poissonRatio) {
  return westergaardLineLoadStress(segmentPlace(from, to, at), depth, poissonRatio);
}

double westergaardLineLoadStress(const SegmentPlace& place, double depth, double poissonRatio) {
  if (place.length == 0.0) return 0.0;
  const double k = westergaardEta(poissonRatio) * depth;
  if (k == 0.0) {
    const bool onTheLoad = place.offset == 0.0 && place.first <= 0.0 && place.last >= 0.0;
    return onTheLoad ? kOnTheLoad : 0.0;
  }
  const double c2 = k * k + place.offset * place.offset;
  const SegmentSines sines = segmentSines(place.first, place.last, std::sqrt(c2));
  return k / (2.0 * std::numbers::pi * c2) * sines.difference;
}

double westergaardInfiniteLineLoadStress(double offset, double depth, double poissonRatio) {
  const double k = westergaardEta(poissonRatio) * depth;
  if (k == 0.0) return offset == 0.0 ? kOnTheLoad : 0.0;
  return k / (std::numbers::pi * (k * k + offset * offset));
}

double westergaardStripStress(double offset, double width, double depth, double poissonRatio) {
  const double k = westergaardEta(poissonRatio) * depth;
  const double half = 0.5 * width;
  return (elementary::atan2(offset + half, k) - elementary::atan2(offset - half, k)) /
         std::numbers::pi;
}

double westergaardPolygonStress(std::span<const PlanPoint> vertices, PlanPoint at, double depth,
                                double poissonRatio) {
  const double k = westergaardEta(poissonRatio) * depth;
  double sum = 0.0;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const PlanPoint& from = vertices[i];
    const PlanPoint& to = vertices[(i + 1) % vertices.size()];
    sum += edgeTriangle({from.x - at.x, from.y - at.y}, {to.x - at.x, to.y - at.y}, k);
  }
  return windingOf(vertices) * sum / (2.0 * std::numbers::pi);
}

double westergaardCornerStress(double width, double length, double depth, double poissonRatio) {
  const double k = westergaardEta(poissonRatio) * depth;
  const double reach = std::sqrt(width * width + length * length + k * k);
  return elementary::atan2(width * length, k * reach) / (2.0 * std::numbers::pi);
}

double westergaardCircleStress(double radius, double offset, double depth, double poissonRatio) {
  const double k = westergaardEta(poissonRatio) * depth;
  const double d = std::fabs(offset);
  if (k == 0.0) return d < radius ? 1.0 : d == radius ? 0.5 : 0.0;
  if (d == 0.0) {
    // 1 - k / sqrt(k^2 + a^2), without the cancellation deep down.
    const double reach = std::sqrt(k * k + radius * radius);
    return radius * radius / (reach * (reach + k));
  }
  return offCentreCircle(radius, d, k);
}

}  // namespace veldor
