/*
 * Boussinesq stresses for point, finite-line and infinite-line loads at a single depth. Depth 0 is
 * settled here: +infinity on the load, 0 off it. Greater depths go to the concentrated_lanes
 * templates, instantiated with OneDepth.
 */
#include "stress/point_line_loads.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "stress/concentrated_lanes.h"

namespace veldor {

namespace {

constexpr double kOnTheLoad = std::numeric_limits<double>::infinity();

// One depth at a time.
struct OneDepth {
  // The lane templates take their square root from this type, so a scalar std::sqrt lets them work
  // on one double.
  static double sqrt(double v) { return std::sqrt(v); }
};

}  // namespace

double pointLoadVerticalStress(double planDistance, double depth) {
  if (depth == 0.0) return planDistance == 0.0 ? kOnTheLoad : 0.0;
  return concentrated_lanes::pointLoad<OneDepth>(planDistance, depth);
}

double lineLoadVerticalStress(PlanPoint from, PlanPoint to, PlanPoint at, double depth) {
  return lineLoadVerticalStress(segmentPlace(from, to, at), depth);
}

double lineLoadVerticalStress(const SegmentPlace& place, double depth) {
  if (place.length == 0.0) return 0.0;
  if (depth == 0.0) {
    // The point is on the load when its offset is 0 and the range from first to last contains 0.
    const bool onTheLoad = place.offset == 0.0 && place.first <= 0.0 && place.last >= 0.0;
    return onTheLoad ? kOnTheLoad : 0.0;
  }
  return concentrated_lanes::lineLoad<OneDepth>(place, depth);
}

double infiniteLineLoadVerticalStress(double offset, double depth) {
  if (depth == 0.0) return offset == 0.0 ? kOnTheLoad : 0.0;
  const double squared = offset * offset + depth * depth;
  // For example, offset 0 and depth 1 give 2 / pi, about 0.637.
  return 2.0 * depth * depth * depth / (std::numbers::pi * squared * squared);
}

}  // namespace veldor
