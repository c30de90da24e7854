#pragma once

#include <span>

#include "model/problem_data.h"

namespace veldor {

// The horizontal offset of a settlement point from a circle's centre, snapped to the radius
// when within 1e-5 of it. Where the squares of the coordinate differences overflow single
// precision the offset is formed in double, and one beyond the largest float counts as that
// float: the circle adds nothing there either way.
float circleOffset(float radius, float centreX, float centreY, float pointX, float pointY);

// A uniformly loaded circle of diameter xLength.
class CircleLoad {
 public:
  explicit CircleLoad(const LoadedArea& area);
  // Adds the circle's stress increase at each depth point beneath the settlement point.
  void addStressBeneath(const SettlementPoint& point, std::span<const float> depthPoints,
                        std::span<float> stressIncrease) const;

 private:
  float centreX_;
  float centreY_;
  float radius_;
  float loadScaled_;  // 0.00001 x load, the step of the five-decimal truncation
  float elevation_;
};

}  // namespace veldor
