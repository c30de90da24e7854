#pragma once

// The depth loop of a pile group, lane by lane: SpreadFactor and the 2:1 increase, bit for
// bit as the scalar loop.

#include <cstdint>

#include "stress/depth_kernels.h"
#include "stress/influence_factors.h"
#include "stress/lane_basics.h"

namespace veldor::depth_lanes {
namespace {

template <class L>
void addPile(const PileBeneathPoint& pile, const float* depths, float* stress, std::int32_t count) {
  using F = typename L::Floats;
  bool reached = false;
  for (std::int32_t k = 0; k < count; k += L::kWidth) {
    const std::int32_t lanes = count - k < L::kWidth ? count - k : L::kWidth;
    const F depth = loadLanes<L, F>(depths + k, lanes, kNoDepth);
    const F before = loadLanes<L, F>(stress + k, lanes, 0.0f);
    // The scalar loop skips a depth point less than 1e-5 below the pile's level, and its
    // spread factor is 0 above the level the load spreads from; both tests let a
    // not-a-number through, as these do.
    const F belowPile = depth - pile.elevation;
    const auto counted = (belowPile >= kBelowPileLevel) | (belowPile != belowPile);
    const F z = depth - pile.start.level;
    const auto spreads = (z >= pile.start.leastDepthBelow) | (z != z);
    const F spreadX = z + pile.xLength;
    const F spreadY = z + pile.yLength;
    const auto underSpread = (pile.centreX + 0.5f * spreadX >= pile.pointX) &
                             (pile.pointX >= pile.centreX - 0.5f * spreadX) &
                             (pile.centreY + 0.5f * spreadY >= pile.pointY) &
                             (pile.pointY >= pile.centreY - 0.5f * spreadY);
    const F factor =
        pile.start.spreads ? (spreads & underSpread ? 1.0f / (spreadY * spreadX) : F{}) : F{};
    F increment = pile.load * factor;
    for (std::int32_t i = 0; i < lanes && !reached; ++i) {
      if (L::lane(counted, i) && L::lane(factor, i) > 0.0f) {
        L::setLane(increment, i, 0.0f);
        reached = true;
      }
    }
    storeLanes<L>(stress + k, counted ? before + increment : before, lanes);
  }
}

}  // namespace
}  // namespace veldor::depth_lanes
