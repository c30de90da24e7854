#pragma once

#include <memory>

#include "model/capacities.h"
#include "model/problem_data.h"

namespace veldor::testing {

// Problem data with room for every record the classic input format can hold, all zero, so
// that a test can fill any record directly as the reader would.
inline std::unique_ptr<ProblemData> classicCapacityData() {
  auto data = std::make_unique<ProblemData>();
  data->layerBottom.reserveThrough(kMaxLayers);
  data->layers.reserveThrough(kMaxLayers);
  data->curves.reserveThrough(kMaxCurves);
  for (std::int32_t c = 0; c <= kMaxCurves; ++c) {
    data->curves[c].strain.reserveThrough(kMaxCurvePairs);
    data->curves[c].pressure.reserveThrough(kMaxCurvePairs);
  }
  data->points.reserveThrough(kMaxPoints);
  data->loads.reserveThrough(kMaxLoads);
  data->sublayers.reserveThrough(kMaxSublayers);
  data->depthPoints.reserveThrough(kMaxDepthPoints);
  data->stressIncrease.resize(kMaxPoints, kMaxDepthPoints);
  data->averageStressIncrease.resize(kMaxPoints, kMaxSublayers);
  data->sublayerSettlement.resize(kMaxPoints, kMaxSublayers);
  data->totalSettlement.reserveThrough(kMaxPoints);
  return data;
}

}  // namespace veldor::testing
