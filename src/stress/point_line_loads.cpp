#include "stress/point_line_loads.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "stress/segment_sines.h"

namespace veldor {

namespace {

constexpr double kOnTheLoad = std::numeric_limits<double>::infinity();

}  // namespace

double pointLoadVerticalStress(double planDistance, double depth) {
  if (depth == 0.0) return planDistance == 0.0 ? kOnTheLoad : 0.0;
  const double squared = planDistance * planDistance + depth * depth;
  const double reach = std::sqrt(squared);
  return 3.0 * depth * depth * depth / (2.0 * std::numbers::pi * squared * squared * reach);
}

double lineLoadVerticalStress(PlanPoint from, PlanPoint to, PlanPoint at, double depth) {
  const SegmentPlace place = segmentPlace(from, to, at);
  if (place.length == 0.0) return 0.0;
  if (depth == 0.0) {
    const bool onTheLoad = place.offset == 0.0 && place.first <= 0.0 && place.last >= 0.0;
    return onTheLoad ? kOnTheLoad : 0.0;
  }
  // u2 (3 - u2^2) - u1 (3 - u1^2) = (u2 - u1) [(1 - u1^2) + (1 - u2^2) + (1 - u1 u2)], where
  // 1 - u^2 = c^2 / (c^2 + s^2): a sum of positive terms.
  const double c2 = place.offset * place.offset + depth * depth;
  const SegmentSines sines = segmentSines(place.first, place.last, std::sqrt(c2));
  const double spread = c2 / (c2 + place.first * place.first) +
                        c2 / (c2 + place.last * place.last) + sines.complementOfProduct;
  return depth * depth * depth / (2.0 * std::numbers::pi * c2 * c2) * sines.difference * spread;
}

double infiniteLineLoadVerticalStress(double offset, double depth) {
  if (depth == 0.0) return offset == 0.0 ? kOnTheLoad : 0.0;
  const double squared = offset * offset + depth * depth;
  return 2.0 * depth * depth * depth / (std::numbers::pi * squared * squared);
}

}  // namespace veldor
