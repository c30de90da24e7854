#pragma once

// The point and line loads' stress (point_line_loads.h) below the load's plane, away from
// it (depth > 0), written once for a depth (T = double) and for lanes of depths (T a GCC
// vector of doubles): both evaluate the same IEEE operations in the same order and give the
// same bits. What depends on the plan point alone (the plan distance, the segment's place)
// comes in worked out. The lane type L gives sqrt on T.

#include <numbers>

#include "stress/segment_sines.h"

namespace veldor::concentrated_lanes {
// Unnamed, like all the lane code: each kernel file gets its own copy, compiled with that
// file's instruction set.
namespace {

// 3 z^3 / (2 pi R^5), R^2 = r^2 + z^2, from the plan distance r.
template <class L, class T>
__attribute__((always_inline)) inline T pointLoad(double planDistance, T depth) {
  const T squared = planDistance * planDistance + depth * depth;
  const T reach = L::sqrt(squared);
  return 3.0 * depth * depth * depth / (2.0 * std::numbers::pi * squared * squared * reach);
}

// z^3 / (2 pi c^4) [u (3 - u^2)] from end to end, c^2 = h^2 + z^2, as
// u2 (3 - u2^2) - u1 (3 - u1^2) = (u2 - u1) [(1 - u1^2) + (1 - u2^2) + (1 - u1 u2)], where
// 1 - u^2 = c^2 / (c^2 + s^2): a sum of positive terms. The segment has a length.
template <class L, class T>
__attribute__((always_inline)) inline T lineLoad(const SegmentPlace& place, T depth) {
  const T c2 = place.offset * place.offset + depth * depth;
  const SegmentSinesOf<T> sines = segmentSinesOfLanes<L>(place.first, place.last, L::sqrt(c2));
  const T spread = c2 / (c2 + place.first * place.first) + c2 / (c2 + place.last * place.last) +
                   sines.complementOfProduct;
  return depth * depth * depth / (2.0 * std::numbers::pi * c2 * c2) * sines.difference * spread;
}

}  // namespace
}  // namespace veldor::concentrated_lanes
