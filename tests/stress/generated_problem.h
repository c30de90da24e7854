#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "model/capacities.h"
#include "model/problem_data.h"
#include "support/classic_capacity.h"

namespace veldor::testing {

enum class LoadMix { kRectangles, kCircles, kPiles, kMixed };

// A problem with the given numbers of loads, settlement points and sublayers (depth points
// every 0.25 from the surface). The loads vary in size, rotation, elevation and pressure;
// the points sit on the awkward spots of the loads (centres, corners, edges, rims, just off
// the rim) and on a grid around them.
inline std::unique_ptr<ProblemData> generatedProblem(LoadMix mix, std::int32_t loads,
                                                     std::int32_t points, std::int32_t sublayers) {
  auto data = veldor::testing::classicCapacityData();
  data->sublayerCount = sublayers;
  data->depthPointCount = 2 * sublayers + 1;
  for (std::int32_t k = 1; k <= data->depthPointCount; ++k) {
    data->depthPoints[k] = 0.25f * static_cast<float>(k - 1);
  }
  data->pileLoadDepthMode = 2;
  for (std::int32_t i = 1; i <= loads; ++i) {
    LoadedArea& load = data->loads[i];
    switch (mix) {
      case LoadMix::kRectangles:
        load.shape = kRectangle;
        break;
      case LoadMix::kCircles:
        load.shape = kCircle;
        break;
      case LoadMix::kPiles:
        load.shape = kPile;
        break;
      case LoadMix::kMixed:
        load.shape = i % 3 == 0 ? kPile : (i % 3 == 1 ? kRectangle : kCircle);
        break;
    }
    load.x = 1.3f * static_cast<float>(i % 7);
    load.y = 0.7f * static_cast<float>(i % 5);
    load.xLength = 1.0f + static_cast<float>(i % 4);
    load.yLength = 2.0f + 0.5f * static_cast<float>(i % 3);
    load.slope = i % 3 == 0 ? 0.0f : 0.25f * static_cast<float>(i % 5) - 0.5f;
    load.load = 1.0f + 0.37f * static_cast<float>(i);
    load.elevation = i % 5 == 4 ? 0.500004f : 0.25f * static_cast<float>(i % 6);
    load.pileTopDepth = 1.0f + 0.5f * static_cast<float>(i % 3);
    load.pileTipDepth = load.pileTopDepth + 3.0f + static_cast<float>(i % 4);
  }
  // The piles follow the areas, as the reader stores them.
  std::int32_t areas = 0;
  for (std::int32_t i = 1; i <= loads; ++i) areas += data->loads[i].shape != kPile;
  std::stable_partition(data->loads.fromFirst(), data->loads.fromFirst() + loads,
                        [](const LoadedArea& load) { return load.shape != kPile; });
  data->areaCount = areas;
  data->pileCount = loads - areas;

  for (std::int32_t p = 1; p <= points; ++p) {
    SettlementPoint& point = data->points[p];
    point.number = p;
    const LoadedArea& near = data->loads[1 + (p / 5) % loads];
    const float hx = 0.5f * near.xLength;
    const float hy = 0.5f * near.yLength;
    switch (p % 5) {
      case 0:  // centre, on a circle's axis
        point.x = near.x;
        point.y = near.y;
        break;
      case 1:  // corner of an unrotated rectangle; on a circle's rim
        point.x = near.x + hx;
        point.y = near.y + (near.shape == kCircle ? 0.0f : hy);
        break;
      case 2:  // middle of a side
        point.x = near.x - hx;
        point.y = near.y;
        break;
      case 3:  // just off a circle's rim, inside the snapping distance
        point.x = near.x;
        point.y = near.y - hx - 6e-6f;
        break;
      default:
        point.x = -3.0f + 0.9f * static_cast<float>(p % 13);
        point.y = -2.0f + 0.6f * static_cast<float>(p % 11);
        break;
    }
  }
  data->pointCount = points;
  return data;
}

}  // namespace veldor::testing
