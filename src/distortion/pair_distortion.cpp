#include "distortion/pair_distortion.h"

#include <cmath>

#include "model/value_text.h"

namespace veldor::distortion {

PairDistortion distortionOf(const SettledPoint& a, const SettledPoint& b,
                            const std::optional<PlaneTilt>& removed) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  double differential = b.settlement - a.settlement;
  if (removed) differential -= removed->change(dx, dy);
  const double distance = std::sqrt(dx * dx + dy * dy);
  return PairDistortion{differential, distance, std::fabs(differential) / distance};
}

std::variant<PairDistortion, Issue> distortionBetween(const SettledPoint& a, const SettledPoint& b,
                                                      const std::optional<PlaneTilt>& removed) {
  const SettledPoint pair[] = {a, b};
  if (auto issue = checkPoints(pair, 2)) return *issue;
  if (removed && !(std::isfinite(removed->alongX) && std::isfinite(removed->alongY))) {
    return distortionIssue("tilt", valueText(removed->alongX) + " " + valueText(removed->alongY),
                           "a tilt's slopes are finite numbers");
  }
  const PairDistortion distortion = distortionOf(a, b, removed);
  if (!(distortion.distance > 0.0 && std::isfinite(distortion.distance))) {
    return distortionIssue("distance", valueText(distortion.distance),
                           "the two points are apart, by a finite distance");
  }
  if (!std::isfinite(distortion.differential)) {
    return distortionIssue("differential", valueText(distortion.differential),
                           "the differential settlement is a finite number");
  }
  return distortion;
}

}  // namespace veldor::distortion
