#include "stress/circle_load.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "stress/influence_factors.h"

namespace veldor {

namespace {

constexpr float kLargestFloat = std::numeric_limits<float>::max();

}  // namespace

float circleOffset(float radius, float centreX, float centreY, float pointX, float pointY) {
  const float dx = centreX - pointX;
  const float dy = centreY - pointY;
  float distance = std::sqrt(dx * dx + dy * dy);
  if (distance > kLargestFloat) {
    const double wide = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    distance = static_cast<float>(std::min(wide, static_cast<double>(kLargestFloat)));
  }
  return std::fabs(radius - distance) < kCircleSnapDistance ? radius : distance;
}

CircleLoad::CircleLoad(const LoadedArea& area)
    : centreX_(area.x),
      centreY_(area.y),
      radius_(0.5f * area.xLength),
      loadScaled_(0.00001f * area.load),
      elevation_(area.elevation) {}

void CircleLoad::addStressBeneath(const SettlementPoint& point, std::span<const float> depthPoints,
                                  std::span<float> stressIncrease) const {
  const float radius = radius_;
  const float offset = circleOffset(radius, centreX_, centreY_, point.x, point.y);
  const float elevation = elevation_;
  const float loadScaled = loadScaled_;
  for (std::size_t k = 0; k < depthPoints.size(); ++k) {
    float z = depthPoints[k] - elevation;
    if (std::fabs(z) < kCircleSnapDistance) z = 0.0f;
    if (z < 0.0f) continue;
    stressIncrease[k] += loadScaled * std::trunc(100000.0f * CircleInfluence(radius, offset, z));
  }
}

}  // namespace veldor
