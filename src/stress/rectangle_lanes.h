#pragma once

// The depth loop of a rectangle, lane by lane: CornerInfluence for the four corner
// rectangles of every depth point and their superposition, bit for bit as the scalar loop.

#include <cstdint>

#include "elementary/elementary.h"
#include "stress/arctangent_lanes.h"
#include "stress/corner_superposition.h"
#include "stress/depth_kernels.h"
#include "stress/influence_factors.h"
#include "stress/lane_basics.h"

namespace veldor::depth_lanes {
namespace {

constexpr float kPiLiteral = kCornerPiLiteral;
constexpr float kFourPiLiteral = kCornerFourPiLiteral;
constexpr float kNoArea = kCornerNoArea;
// With m and n at most 1e6 (and a rounding above), CornerInfluence's largest products,
// (p + s) s <= (m^2 + 1)^2 (2 m^2 + 1) and w (1 + s) <= (p + s) (1 + s), stay near 2e36, far
// below the largest float: no lane of such a rectangle takes the double-precision formula.
constexpr float kSafeSideRatio = 1e6f;

// The four corner values of a rectangle are computed together: their arctangents, the long
// dependent chains of the loop (a division and a polynomial in double lanes), are
// independent of each other, and keeping them in one straight stretch of code lets the
// processor overlap them instead of waiting for one chain after the other.
constexpr std::int32_t kCorners = 4;

// The single-precision arctangent of every lane of the four corners, correctly rounded like
// elementary::atan: the sixteenths kernel on |x| in lanes of L::kAtanWidth doubles, rounded to
// float and given the sign of x (the correctly rounded arctangent is odd), and the scalar
// function on the needed lanes whose double value lies too near a midpoint between two floats
// for that rounding to decide. A not-a-number comes back as it came, the scalar answer.
template <class L, class F, class M>
__attribute__((always_inline)) inline void arctangentLanes(const F (&quotients)[kCorners],
                                                           const M (&needed)[kCorners],
                                                           F (&angles)[kCorners]) {
  using Wide = typename L::AtanDoubles;
  // Each corner's float lanes are widened in parts of L::kAtanWidth doubles, in registers.
  constexpr std::int32_t kPartsPerCorner = L::kWidth / L::kAtanWidth;
  constexpr std::int32_t kParts = kCorners * kPartsPerCorner;
  Wide widened[kParts];
  for (std::int32_t c = 0; c < kCorners; ++c) {
    const F magnitude = elementary::lanes::magnitude(quotients[c]);
    for (std::int32_t h = 0; h < kPartsPerCorner; ++h) {
      widened[c * kPartsPerCorner + h] = L::widen(magnitude, h);
    }
  }
  Wide wide[kParts];
  sixteenthsArctangents<L>(widened, wide);
  auto anyNearMidpoint = elementary::kernels::nearFloatMidpoint(wide[0], kSixteenthsMidpointMargin);
  for (std::int32_t part = 1; part < kParts; ++part) {
    anyNearMidpoint = elementary::lanes::either(
        anyNearMidpoint,
        elementary::kernels::nearFloatMidpoint(wide[part], kSixteenthsMidpointMargin));
  }
  for (std::int32_t c = 0; c < kCorners; ++c) {
    const Wide(&corner)[kPartsPerCorner] =
        *reinterpret_cast<const Wide(*)[kPartsPerCorner]>(&wide[c * kPartsPerCorner]);
    const F& q = quotients[c];
    angles[c] = q == q ? elementary::lanes::withSignOf(L::narrow(corner), q) : q;
  }
  if (!L::anyLane(anyNearMidpoint)) return;
  for (std::int32_t part = 0; part < kParts; ++part) {
    const auto nearMidpoint =
        elementary::kernels::nearFloatMidpoint(wide[part], kSixteenthsMidpointMargin);
    const std::int32_t c = part / kPartsPerCorner;
    for (std::int32_t i = 0; i < L::kAtanWidth; ++i) {
      const std::int32_t lane = part % kPartsPerCorner * L::kAtanWidth + i;
      if (L::lane(nearMidpoint, i) && L::lane(needed[c], lane)) {
        L::setLane(angles[c], lane, elementary::atan(L::lane(quotients[c], lane)));
      }
    }
  }
}

// The arctangent of count floats as the rectangle lanes form it, every lane needed: what the
// tests compare with elementary::atan over every float.
template <class L>
void arctangents(const float* arguments, float* angles, std::int32_t count) {
  using F = typename L::Floats;
  using M = decltype(F{} < F{});
  constexpr std::int32_t kBlock = kCorners * L::kWidth;
  for (std::int32_t k = 0; k < count; k += kBlock) {
    F quotients[kCorners];
    F results[kCorners];
    M needed[kCorners];
    for (std::int32_t c = 0; c < kCorners; ++c) {
      const std::int32_t first = k + c * L::kWidth;
      const std::int32_t lanes =
          count - first < 0 ? 0 : (count - first < L::kWidth ? count - first : L::kWidth);
      quotients[c] = loadLanes<L, F>(arguments + first, lanes, 0.0f);
      needed[c] = F{} == F{};
    }
    arctangentLanes<L>(quotients, needed, results);
    for (std::int32_t c = 0; c < kCorners; ++c) {
      const std::int32_t first = k + c * L::kWidth;
      const std::int32_t lanes =
          count - first < 0 ? 0 : (count - first < L::kWidth ? count - first : L::kWidth);
      storeLanes<L>(angles + first, results[c], lanes);
    }
  }
}

// Float quotients formed in double: x * (1/y), 1/y rounded to double, rounds to the float x / y
// for floats x and y > 0, bit for bit, wherever the quotient is of normal size
// (docs/vector_kernels.md, "Sides over the depth").
template <class L>
constexpr std::int32_t kPartsOfFloats = L::kWidth / L::kAtanWidth;

template <class L>
typename L::Floats floatsFromProducts(
    float x, const typename L::AtanDoubles (&reciprocals)[kPartsOfFloats<L>]) {
  typename L::AtanDoubles products[kPartsOfFloats<L>];
  for (std::int32_t h = 0; h < kPartsOfFloats<L>; ++h) {
    products[h] = static_cast<double>(x) * reciprocals[h];
  }
  return L::narrow(products);
}

// side / z for count depths from their reciprocals, as the depth loop forms it: what the
// tests compare with the single-precision division.
template <class L>
void sidesOverDepths(float side, const double* inverseDepths, float* quotients,
                     std::int32_t count) {
  for (std::int32_t k = 0; k < count; k += L::kWidth) {
    typename L::AtanDoubles inverse[kPartsOfFloats<L>];
    for (std::int32_t h = 0; h < kPartsOfFloats<L>; ++h) {
      inverse[h] = loadLanes<L, typename L::AtanDoubles>(inverseDepths + k + h * L::kAtanWidth,
                                                         count - k - h * L::kAtanWidth, 1.0);
    }
    storeLanes<L>(quotients + k, floatsFromProducts<L>(side, inverse), count - k);
  }
}

// One block of L::kWidth depth points of a rectangle, between the two stages of its corner
// values: CornerInfluence up to the argument of its arctangent, for the four corner
// rectangles (m[c], n[c]).
template <class L>
struct CornerBlock {
  using F = typename L::Floats;
  using M = decltype(F{} < F{});
  std::int32_t first;
  std::int32_t lanes;
  F z;
  F v[kCorners];  // 2 m n
  F s[kCorners];
  F p[kCorners];
  F w[kCorners];
  F quotients[kCorners];
  M needed[kCorners];
};

template <class L>
__attribute__((always_inline)) inline void startCornerBlock(const RectangleBeneathPoint& pair,
                                                            const float* depths, std::int32_t first,
                                                            std::int32_t count,
                                                            CornerBlock<L>& block) {
  using F = typename L::Floats;
  const CornerRectangles& c = pair.corners;
  block.first = first;
  block.lanes = count - first < L::kWidth ? count - first : L::kWidth;
  const F z = loadLanes<L, F>(depths + first, block.lanes, kNoDepth) - pair.elevation;
  block.z = z;
  F m1, m2, n1, n2;
  if (pair.inverseDepths != nullptr) {
    // The sides over the depth as products with the depth's reciprocal (floatsFromProducts).
    typename L::AtanDoubles inverse[kPartsOfFloats<L>];
    for (std::int32_t h = 0; h < kPartsOfFloats<L>; ++h) {
      inverse[h] = loadLanes<L, typename L::AtanDoubles>(
          pair.inverseDepths + first + h * L::kAtanWidth, block.lanes - h * L::kAtanWidth, 0.0);
    }
    m1 = floatsFromProducts<L>(c.a1, inverse);
    m2 = floatsFromProducts<L>(c.a2, inverse);
    n1 = floatsFromProducts<L>(c.b1, inverse);
    n2 = floatsFromProducts<L>(c.b2, inverse);
  } else {
    m1 = c.a1 / z;
    m2 = c.a2 / z;
    n1 = c.b1 / z;
    n2 = c.b2 / z;
  }
  const F m[kCorners] = {m1, m1, m2, m2};
  const F n[kCorners] = {n1, n2, n1, n2};
  const auto atDepth = z > 0.0f;
  for (std::int32_t corner = 0; corner < kCorners; ++corner) {
    const F v = 2.0f * m[corner] * n[corner];
    const F sum = 1.0f + m[corner] * m[corner] + n[corner] * n[corner];
    const F product = m[corner] * m[corner] * (n[corner] * n[corner]);
    const F w = v * L::sqrt(sum);
    block.v[corner] = v;
    block.s[corner] = sum;
    block.p[corner] = product;
    block.w[corner] = w;
    block.quotients[corner] = w / (sum - product);
    // A lane without area or above the load needs no arctangent: its value is discarded.
    block.needed[corner] = atDepth & (v >= kNoArea);
  }
}

// The corner values of the lanes whose products overflowed single precision, from the
// double-precision formula as CornerInfluence takes it: the sides over the depth as the
// scalar loop divides them.
template <class L, class F>
__attribute__((noinline)) void replaceBeyondSingleRange(const CornerRectangles& corners,
                                                        const CornerBlock<L>& block,
                                                        F (&values)[kCorners]) {
  const float a[kCorners] = {corners.a1, corners.a1, corners.a2, corners.a2};
  const float b[kCorners] = {corners.b1, corners.b2, corners.b1, corners.b2};
  for (std::int32_t c = 0; c < kCorners; ++c) {
    const F s = block.s[c];
    const auto beyond = CornerProductsOverflow(block.w[c] * (1.0f + s), (block.p[c] + s) * s) &
                        (block.z > 0.0f) & !(block.v[c] < kNoArea);
    if (!L::anyFloatLane(beyond)) continue;
    for (std::int32_t i = 0; i < L::kWidth; ++i) {
      if (!L::lane(beyond, i)) continue;
      const float z = L::lane(block.z, i);
      L::setLane(values[c], i, CornerInfluenceBeyondSingleRange(a[c] / z, b[c] / z));
    }
  }
}

// The second stage of a block: the arctangents, the corner values, their superposition and
// the truncated increase added to the stress. kMayOverflow: whether a side over a depth of
// the rectangle can exceed kSafeSideRatio.
template <class L, bool kMayOverflow>
__attribute__((always_inline)) inline void finishCornerBlock(const RectangleBeneathPoint& pair,
                                                             const CornerBlock<L>& block,
                                                             const float (&levelValues)[kCorners],
                                                             float* stress) {
  using F = typename L::Floats;
  F angles[kCorners];
  arctangentLanes<L>(block.quotients, block.needed, angles);
  const auto atLevel = block.z == 0.0f;
  F values[kCorners];
  for (std::int32_t c = 0; c < kCorners; ++c) {
    const F s = block.s[c];
    const F angle = angles[c] < 0.0f ? angles[c] + kPiLiteral : angles[c];
    const F value = (block.w[c] * (1.0f + s) / ((block.p[c] + s) * s) + angle) / kFourPiLiteral;
    values[c] = atLevel ? levelValues[c] - F{} : (block.v[c] < kNoArea ? F{} : value);
  }
  if constexpr (kMayOverflow) replaceBeyondSingleRange<L>(pair.corners, block, values);
  const F influence =
      combineCornerValues(pair.corners.positionCase, values[0], values[1], values[2], values[3]);
  const F before = loadLanes<L, F>(stress + block.first, block.lanes, 0.0f);
  const F after = before + pair.loadScaled * L::trunc(100000.0f * influence);
  storeLanes<L>(stress + block.first, block.z < 0.0f ? before : after, block.lanes);
}

// The blocks go through the two stages staggered: the first stage of the next block, whose
// divisions and square roots keep the divider busy, is issued before the arctangents of the
// current one, which keep the multipliers busy, so that the processor overlaps the two.
template <class L, bool kMayOverflow>
void addRectangleBlocks(const RectangleBeneathPoint& pair, const float* depths, float* stress,
                        std::int32_t count) {
  const CornerRectangles& c = pair.corners;
  const float levelValues[kCorners] = {
      cornerValueAtLoadedLevel(c.a1, c.b1), cornerValueAtLoadedLevel(c.a1, c.b2),
      cornerValueAtLoadedLevel(c.a2, c.b1), cornerValueAtLoadedLevel(c.a2, c.b2)};
  CornerBlock<L> blocks[2];
  startCornerBlock<L>(pair, depths, 0, count, blocks[0]);
  std::int32_t current = 0;
  for (std::int32_t k = L::kWidth; k < count; k += L::kWidth) {
    startCornerBlock<L>(pair, depths, k, count, blocks[1 - current]);
    finishCornerBlock<L, kMayOverflow>(pair, blocks[current], levelValues, stress);
    current = 1 - current;
  }
  finishCornerBlock<L, kMayOverflow>(pair, blocks[current], levelValues, stress);
}

// The loop without any check of the corner products where the sides over the least depth
// keep them in single range, which is nearly always: a side over a depth of at most
// kSafeSideRatio does. A not-a-number side fails the test and is checked too.
template <class L>
void addRectangle(const RectangleBeneathPoint& pair, const float* depths, float* stress,
                  std::int32_t count) {
  if (count <= 0) return;
  const CornerRectangles& c = pair.corners;
  const float safeSide = kSafeSideRatio * pair.leastDepthBelow;
  if (c.a1 <= safeSide && c.a2 <= safeSide && c.b1 <= safeSide && c.b2 <= safeSide) {
    addRectangleBlocks<L, false>(pair, depths, stress, count);
  } else {
    addRectangleBlocks<L, true>(pair, depths, stress, count);
  }
}

}  // namespace
}  // namespace veldor::depth_lanes
