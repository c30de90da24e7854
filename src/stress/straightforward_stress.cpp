/*
 * Adds every load's stress increase to each settlement point, one load at a time across all
 * points, with the scalar addStressBeneath of each load type. The counts are clamped, the stress
 * table is resized, and whileHelpersWork runs before any stress is computed.
 */
#include "stress/straightforward_stress.h"

#include <algorithm>
#include <span>

#include "model/capacities.h"
#include "stress/circle_load.h"
#include "stress/pile_load.h"
#include "stress/rectangle_load.h"

namespace veldor {

namespace {

// Adds one load's stress increase beneath every settlement point, point by point.
template <typename Load>
void addBeneathEveryPoint(ProblemData& data, const Load& load, std::int32_t pointCount,
                          std::int32_t depthPointCount) {
  // A span over the first depthPointCount depth points, shared by every point.
  const auto depthPoints = std::span<const float>(data.depthPoints.fromFirst(),
                                                  static_cast<std::size_t>(depthPointCount));
  // Settlement points and stress rows count from 1.
  for (std::int32_t p = 1; p <= pointCount; ++p) {
    load.addStressBeneath(
        data.points[p], depthPoints,
        std::span<float>(&data.stressIncrease[p][1], static_cast<std::size_t>(depthPointCount)));
  }
}

}  // namespace

void computeStressIncreaseStraightforward(ProblemData& data,
                                          const WhileHelpersWork& whileHelpersWork) {
  // A negative count becomes 0, so the resize and the loops below do nothing.
  const std::int32_t pointCount = std::max(data.pointCount, 0);
  const std::int32_t depthPointCount = std::max(data.depthPointCount, 0);
  data.stressIncrease.resize(pointCount, depthPointCount);
  const StressLoads loads = takeStressLoads(data);
  const std::int32_t loadCount = loads.count;
  if (whileHelpersWork) whileHelpersWork(loads);

  // Each load adds into the points' rows in load order, the order in which its terms reach each
  // sum.
  for (std::int32_t i = 1; i <= loadCount; ++i) {
    const LoadedArea& load = data.loads[i];
    switch (load.shape) {
      case kCircle:
        addBeneathEveryPoint(data, CircleLoad(load), pointCount, depthPointCount);
        break;
      case kPile:
        addBeneathEveryPoint(data, PileLoad(load, data.pileLoadDepthMode), pointCount,
                             depthPointCount);
        break;
      // Any shape other than a circle or a pile is treated as a rectangle.
      default:
        addBeneathEveryPoint(data, RectangleLoad(load), pointCount, depthPointCount);
        break;
    }
  }
}

}  // namespace veldor
