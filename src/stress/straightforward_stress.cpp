#include "stress/straightforward_stress.h"

#include <algorithm>
#include <span>

#include "model/capacities.h"
#include "stress/circle_load.h"
#include "stress/pile_load.h"
#include "stress/progress_lines.h"
#include "stress/rectangle_load.h"

namespace veldor {

namespace {

// Adds one load's stress increase beneath every settlement point, point by point.
template <typename Load>
void addBeneathEveryPoint(ProblemData& data, std::int32_t loadIndex, const Load& load,
                          std::int32_t areasBefore, std::int32_t pointCount,
                          std::int32_t depthPointCount, TextOutput& messageFile) {
  const auto depthPoints = std::span<const float>(data.depthPoints.fromFirst(),
                                                  static_cast<std::size_t>(depthPointCount));
  for (std::int32_t p = 1; p <= pointCount; ++p) {
    writeProgressLine(messageFile, loadIndex, p, areasBefore);
    load.addStressBeneath(
        data.points[p], depthPoints,
        std::span<float>(&data.stressIncrease[p][1], static_cast<std::size_t>(depthPointCount)));
  }
}

}  // namespace

void computeStressIncreaseStraightforward(ProblemData& data, TextOutput& messageFile) {
  const std::int32_t pointCount = std::max(data.pointCount, 0);
  const std::int32_t depthPointCount = std::max(data.depthPointCount, 0);
  data.stressIncrease.resize(pointCount, depthPointCount);
  const StressLoads loads = startStressStep(data, messageFile);
  const std::int32_t areasBefore = loads.areasBefore;
  const std::int32_t loadCount = loads.count;

  for (std::int32_t i = 1; i <= loadCount; ++i) {
    const LoadedArea& load = data.loads[i];
    switch (load.shape) {
      case kCircle:
        addBeneathEveryPoint(data, i, CircleLoad(load), areasBefore, pointCount, depthPointCount,
                             messageFile);
        break;
      case kPile:
        addBeneathEveryPoint(data, i, PileLoad(load, data.pileLoadDepthMode), areasBefore,
                             pointCount, depthPointCount, messageFile);
        break;
      default:
        addBeneathEveryPoint(data, i, RectangleLoad(load), areasBefore, pointCount, depthPointCount,
                             messageFile);
        break;
    }
  }
}

}  // namespace veldor
