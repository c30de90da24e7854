#pragma once

// The depth loops of a rectangle and of a circle, written once for lanes of any width. Each
// depth_kernels_*.cpp file instantiates them with its own lane type, defined in an unnamed
// namespace, so every instantiation stays inside the file compiled for its instruction set.
// The lane type L provides:
//   Floats, Doubles (L::kWidth lanes each; Doubles only where circles use it), their masks,
//   load/store of kWidth values, sqrt, trunc toward zero, toDoubles/toFloats (rounding to
//   nearest), lane(v, i)/setLane(v, i, x), anyLane(mask) on masks of Doubles or AtanDoubles,
//   anyFloatLane(mask) on masks of Floats (rectangles), inverseSqrt with its relative
//   error bound kInverseSqrtError, reciprocal within 2.01 kInverseSqrtError + u (u = 2^-53),
//   multiplyAdd(a, b, c) = a b + c on Doubles (fused or not, see the circles), and for the
//   arctangent AtanDoubles of kAtanWidth lanes with widen and narrow between Floats and them
//   (the arctangent's own hooks are listed in arctangent_lanes.h).
// Every operation on Floats and Doubles is the IEEE operation of the scalar code, lane by
// lane, so a lane gets the scalar bits wherever it repeats the scalar arithmetic.

#include <cstddef>
#include <cstdint>

#include "elementary/elementary.h"
#include "stress/arctangent_lanes.h"
#include "stress/depth_kernels.h"
#include "stress/influence_factors.h"

namespace veldor::depth_lanes {
// Unnamed: each kernel file gets its own copy, compiled with that file's instruction set.
namespace {

constexpr float kPiLiteral = kCornerPiLiteral;
constexpr float kFourPiLiteral = kCornerFourPiLiteral;
constexpr float kNoArea = kCornerNoArea;
constexpr float kLoadedLevelMinimumSide = 0.05f;
// With m and n at most 1e6 (and a rounding above), CornerInfluence's largest products,
// (p + s) s <= (m^2 + 1)^2 (2 m^2 + 1) and w (1 + s) <= (p + s) (1 + s), stay near 2e36, far
// below the largest float: no lane of such a rectangle takes the double-precision formula.
constexpr float kSafeSideRatio = 1e6f;
constexpr float kSnapDistance = 1e-5f;
constexpr double kOnAxisOffset = 1e-6;
constexpr double kRimDistance = 1e-6;
constexpr double kPi = 3.141592653589793;
constexpr double kInversePi = 1.0 / kPi;
constexpr double kWeddleFactor = static_cast<double>(0.3f);
// A lane beyond the end of the depth points: below any depth, so no load reaches it.
constexpr float kNoDepth = -3.0e38f;

// The first lanes of values into a vector of V's width, the rest padded.
template <class L, class V, class S>
V loadLanes(const S* values, std::int32_t lanes, S padding) {
  constexpr std::int32_t kLanes = sizeof(V) / sizeof(S);
  V v;
  if (lanes >= kLanes) {
    __builtin_memcpy(&v, values, sizeof v);
  } else {
    for (std::int32_t i = 0; i < kLanes; ++i) L::setLane(v, i, i < lanes ? values[i] : padding);
  }
  return v;
}

template <class L, class V, class S>
void storeLanes(S* values, const V& v, std::int32_t lanes) {
  constexpr std::int32_t kLanes = sizeof(V) / sizeof(S);
  if (lanes >= kLanes) {
    __builtin_memcpy(values, &v, sizeof v);
  } else {
    for (std::int32_t i = 0; i < lanes; ++i) values[i] = L::lane(v, i);
  }
}

// Multiply-adds on instruction sets without fused ones, and wherever a file is built without
// them: a product and a sum, never contracted (the build forbids it).
struct UnfusedMultiplyAdds {
  template <class D>
  static D multiplyAdd(D x, D y, D z) {
    return x * y + z;
  }
  template <class D>
  static D negatedMultiplyAdd(D x, D y, D z) {
    return z - x * y;
  }
};

// ---------------------------------------------------------------------------------------
// Rectangles: CornerInfluence and the corner superposition, lane by lane.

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

// Float quotients formed in double: x / y for floats x and y > 0 is the float nearest to
// x * (1/y) computed in double, with 1/y rounded to double. That product is within 2^-52
// relative of x / y, while a quotient of two floats, unless it is itself a float, lies at
// least 2^-49 relative from every midpoint between two floats (x - mu y is a nonzero
// multiple of a unit that bounds it, for a midpoint mu of 25 significant bits), so rounding
// the product to float gives the correctly rounded quotient: the bits of the float division.
// Quotients below the normal range lose that margin and must not be formed this way.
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

// combineCornerValues on lanes: the same sums in the same order. It stays a template of this
// header, instantiated only on each instruction set's own lane types.
template <class F>
__attribute__((always_inline)) inline F combineCorners(std::int32_t positionCase, const F& i11,
                                                       const F& i12, const F& i21, const F& i22) {
  switch (positionCase) {
    case 1:
      return i11 + i12 - i21 - i22;
    case 2:
      return i11 + i21 - i12 - i22;
    case 3:
    case 7:
      return i11 - i12 - i21 + i22;
    case 4:
    case 6:
      return i21 + i12 - i11 - i22;
    case 5:
      return i12 + i22 - i11 - i21;
    case 8:
      return i21 + i22 - i11 - i12;
    default:
      return i11 + i12 + i21 + i22;
  }
}

float cornerValueAtLoadedLevel(float a, float b) {
  return a > kLoadedLevelMinimumSide && b > kLoadedLevelMinimumSide ? 0.25f : 0.0f;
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
      combineCorners(pair.corners.positionCase, values[0], values[1], values[2], values[3]);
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

// ---------------------------------------------------------------------------------------
// Piles: SpreadFactor and the 2:1 increase, lane by lane.

constexpr float kBelowPileLevel = 1e-5f;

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

// ---------------------------------------------------------------------------------------
// Circles: a fast quadrature with a proven error bound, and the exact scalar kernel where
// the bound cannot settle the truncated value.
//
// CircleInfluence(R, r, z) goes through these steps in double precision (u = 2^-53):
//   shared:  d = R - r, rho1 = sqrt(d^2 + z^2), rho2 = sqrt((R + r)^2 + z^2),
//            k' = rho1 / rho2, k'^2 = k' k', k^2 = 1 - k'^2, s = z / rho1, c = sqrt(1 - s^2),
//            Q = (z^2 - R^2 + r^2) / (rho2 rho1), P = rho1 pi
//   complete: E, K = Weddle sums of sqrt(x_i), 1 / sqrt(x_i), x_i = 1 - k^2 S_i with the
//            fixed sin^2 S_i of the abscissae i pi/24
//   amplitude: psi = atan2(s, c); h = psi / 12; t_i = sin^2(i h); x'_i = 1 - k'^2 t_i;
//            E', F' = 0.3 h times the Weddle sums of sqrt(x'_i), 1 / sqrt(x'_i)
//   result:  L = (E' K - (K - E) F') / pi, A = L, 1 - L or 0.5, I = A - z Q E / P.
// The fast path below computes the shared quantities and the arguments x_i of the complete
// ordinates with the very same IEEE operations (no fused ones), so they are identical bits
// in both paths. It departs from the exact code in these places:
//   (a) psi from two half-angle steps, t1 = s / (1 + c), t2 = t1 / (1 + sqrt(1 + t1^2)),
//       and psi = 4 atan(t2) by its Taylor series to t^41 (t2 <= tan(pi/8) ~ 0.414,
//       remainder below 4e-18), its even and odd terms summed apart;
//   (b) k' sin(i h), k' = rho1 / rho2, by composing rotations: the turn by h (its sine and
//       cosine from Taylor polynomials, h <= pi/24, remainders below 5e-18), the turns by 2h,
//       3h and 4h, the turn by 4h scaled by k', that by 8h, and each sine one rotation from
//       these; x'_i = 1 - (k' sin(i h))^2;
//   (c) 1 / sqrt(x) from a hardware estimate e refined by Newton steps, or by the binomial
//       series e (1 - eps)^(-1/2) = e (1 + eps/2 + 3 eps^2/8 + 5 eps^3/16 + ...) with
//       eps = 1 - x e^2 (relative error eps_r = kInverseSqrtError), sqrt(x) = x / sqrt(x)
//       and 1 / x = (1 / sqrt(x))^2 (relative error 2.01 eps_r + u), or from a hardware
//       estimate e by e / (1 - eps) = e (1 + eps + eps^2 + eps^3 + ...), eps = 1 - x e,
//       within that same error (checked where it is defined);
//   (d) the divisions after the shared quantities (the half-angle steps, L = N / pi and the
//       pressure term z Q E / P) as multiplications by such reciprocals;
//   (e) the Weddle sums add the ordinates of each weight (1, 5, 6 and the single 2) apart
//       and weight the four sums at the end, sqrt(x) = x / sqrt(x) multiplied into its sum;
//   (f) L::multiplyAdd(a, b, c), a fused multiply-add where the instruction set has one,
//       else a product and a sum: it rounds once where the derivation counts a rounding for
//       each of the two operations, so every budget below holds either way.
// Error bound, |I_fast - I_exact| <= B, each step against the exact real value of the same
// formula on the shared inputs (psi* = atan2(s, c) exactly, or the rounded pi/2 both paths
// take on the axis plane z = rho1), both paths together:
//   psi:   the exact kernel's atan2 and sin (the engine's own, correctly rounded but in rare
//          cases) are within eps_lib = 2^-50 of the true values: eight units in the last
//          place at the most, a wide margin. The half-angle formula is
//          exact only when s^2 + c^2 = 1; its derivative along the radius is tan(psi/2) <= 1,
//          so the mismatch eta = |s^2 + c^2 - 1| / 2 moves it by at most 1.01 eta. The step
//          t -> t / (1 + sqrt(1 + t^2)) passes a relative error on with a factor <= 1 and adds
//          at most 3 eps_r + 8 u, t1 carries 2 eps_r + 4 u: t2 is within 5 eps_r + 12 u
//          relative, which atan passes on scaled by t2 / (1 + t2^2) <= 0.36; times 4, with the
//          roundings of the series (below 4 u of atan(t2) <= pi/8), that is below 7.2 eps_r +
//          24 u, so e_psi = 1.1 eta + 64 u + 13 eps_r holds with room.
//   sines: a composed turn carries the errors of its two factors plus the roundings of the
//          rotation, below 2.5 u times its length, and a scaling by k' <= 1 adds one rounding;
//          from the polynomial error eps_p <= 8 u of the turn by h, by induction the vector of
//          the angle i h is within i (sqrt(2) eps_p + 8 u) of the true one (unit turns) or of
//          k' times it (scaled turns; products of two errors are far below a unit), so the
//          fast sines are k' (sin(i psi*/12) + e) with |e| <= sigma_f =
//          12.1 (sqrt(2) 8 u + 8 u) + e_psi + 12 u; the exact code's sines (abscissae rounded
//          twice, the library error twice) are within sigma_c = 2 eps_lib + 4 u. As k'^2 is
//          k' k' within a rounding, the fast and the exact argument of an incomplete ordinate
//          lie within 2 sigma_f + 4 u and 2 sigma_c + 4 u of the real 1 - k'^2
//          sin^2(i psi*/12): they differ by at most X = 2 (sigma_f + sigma_c) + 8 u.
//   ordinates: |sqrt(x_f) - sqrt(x_c)| <= X / sqrt(x_f) and |1/sqrt(x_f) - 1/sqrt(x_c)|
//          <= 1.02 X / x_f^1.5 when X <= 0.01 x_f, on top of the relative error of the
//          reciprocal root and the roundings, and a Weddle sum of 13 positive terms adds at
//          most 15 u relative in each path (the fast path's grouped sums take a term through
//          8 roundings at the most). The complete ordinates have identical arguments, so only
//          the relative errors remain there; their arguments decrease with i (the S_i
//          increase, k^2 >= 0 and rounding is monotone), so the last one is the smallest, and
//          it must be at least 1e-30. The real incomplete arguments decrease with i too (psi*
//          <= pi/2), so every fast one is at least x'_12 - 2 X; where X r_12^2 <= 0.008 for
//          the fast reciprocal r_12 of x'_12 that is at least 0.984 x'_12, which gives X <=
//          0.0082 x_f for each of them and reciprocals below 1.01 r_12 = r_max, so that
//          the sum of w X / x_f^1.5 is below X r_max^2 times the sum of w / sqrt(x_f). An
//          argument below 1e-30 yields a reciprocal above 1e15, an infinity or a
//          not-a-number, each failing that test: exact recomputation.
//   factor: 0.3 h differs by 0.025 (e_psi + eps_lib) plus its rounding.
//   result:  the errors of E', F', E, K carry through L, A and I by the product and
//          difference rules, each operation adding a rounding of u times its magnitude in
//          each path (L twice: 1/pi is rounded); the pressure term differs by its relative
//          error in E, the reciprocal's 2.01 eps_r and 16 u of roundings of both paths. The
//          second-order terms are covered by doubling the sum.
// With B in hand the fast value is used only when trunc(100000 x float(I -+ B)) agree: the
// rounding to single, the product and the truncation never decrease, so the exact value,
// lying between, truncates to that same integer. Otherwise, and wherever the bound cannot be
// formed (an argument near 0, a not-a-number, a point on the rim just below the loaded
// level), the depth point is recomputed with the exact scalar kernel. On the axis the
// closed form is evaluated in lanes with the scalar operations themselves, and at the loaded
// level the value is exact (see addCircle).

constexpr double kUnit = 0x1p-53;
constexpr double kLibraryError = 0x1p-50;
constexpr double kPolynomialError = 8.0 * kUnit;
constexpr double kSmallestArgument = 1e-30;

template <class D>
D splat(double value) {
  return value - D{};
}

// Relative error after Newton steps r <- r (1.5 - (x/2) r^2) from an estimate of relative
// error e: each step leaves 1.5 e^2 + 0.5 e^3 and its own rounding.
constexpr double newtonError(double estimateError, int steps) {
  double e = estimateError;
  for (int i = 0; i < steps; ++i) e = 1.5 * e * e + 0.5 * e * e * e + 6.0 * kUnit;
  return e;
}

template <class D>
D newtonSteps(const D& x, D r, int steps) {
  const D halfX = 0.5 * x;
  for (int i = 0; i < steps; ++i) r = r * (1.5 - halfX * r * r);
  return r;
}

// Relative error of the series step below from an estimate of relative error e <= 2^-10:
// eps = 1 - (1 + e)^2 is at most m = 2 e + e^2, the terms from eps^4 on add at most 35/128
// m^4 (1 - m)^-4.5 <= 0.28 m^4, eps is off by 2.01 u (the rounded e^2, the product and the
// difference), which moves the result by 1.01 u, and the polynomial and the final sum add
// one rounding and a few of eps times u.
constexpr double seriesError(double estimateError) {
  const double m = 2.0 * estimateError + estimateError * estimateError;
  return 0.28 * m * m * m * m + 3.0 * kUnit;
}

// 1 / sqrt(x) from an estimate e by the binomial series to eps^3, eps = 1 - x e^2.
template <class L>
typename L::Doubles seriesStep(const typename L::Doubles& x, const typename L::Doubles& e) {
  using D = typename L::Doubles;
  const D eps = L::multiplyAdd(-x, e * e, splat<D>(1.0));
  const D tail = L::multiplyAdd(eps, L::multiplyAdd(eps, splat<D>(5.0 / 16.0), splat<D>(3.0 / 8.0)),
                                splat<D>(0.5));
  return L::multiplyAdd(e * eps, tail, e);
}

// 1 / x as the square of 1 / sqrt(x), x > 0: relative error 2.01 kInverseSqrtError + u, the
// bound that the derivation counts for every lane type's reciprocal.
template <class L>
typename L::Doubles squaredInverseSqrt(const typename L::Doubles& x) {
  const typename L::Doubles root = L::inverseSqrt(x);
  return root * root;
}

// Relative error of the reciprocal step below from an estimate of relative error e <= 2^-10:
// the terms from eps^4 on add at most e^4 / (1 - e), eps is off by 1.01 u at the most, and
// the final sum adds a rounding.
constexpr double reciprocalStepError(double estimateError) {
  const double e2 = estimateError * estimateError;
  return 1.01 * e2 * e2 + 3.0 * kUnit;
}

// 1 / x from an estimate e by the series e / (1 - eps) = e (1 + eps + eps^2 + eps^3 + ...),
// eps = 1 - x e.
template <class L>
typename L::Doubles reciprocalStep(const typename L::Doubles& x, const typename L::Doubles& e) {
  using D = typename L::Doubles;
  const D one = splat<D>(1.0);
  const D eps = L::multiplyAdd(-x, e, one);
  const D tail = L::multiplyAdd(eps, eps + one, one);
  return L::multiplyAdd(e * eps, tail, e);
}

// A polynomial sum_j c_j y^j by Horner's rule.
template <class L, std::size_t N>
typename L::Doubles polynomial(const typename L::Doubles& y, const double (&c)[N]) {
  using D = typename L::Doubles;
  D sum = splat<D>(c[N - 1]);
#pragma GCC unroll 32
  for (std::size_t k = 2; k <= N; ++k) sum = L::multiplyAdd(y, sum, splat<D>(c[N - k]));
  return sum;
}

// The Taylor coefficients of atan(t) / t = sum_j (-1)^j t^2j / (2j + 1), to t^40, split
// into the even j (all positive) and the odd j (all negative), each a polynomial in t^4.
constexpr std::size_t kArctangentHalfTerms = 11;
struct ArctangentCoefficients {
  double even[kArctangentHalfTerms];
  double odd[kArctangentHalfTerms - 1];
  constexpr ArctangentCoefficients() : even(), odd() {
    for (std::size_t k = 0; k < kArctangentHalfTerms; ++k) {
      even[k] = 1.0 / static_cast<double>(4 * k + 1);
      if (k + 1 < kArctangentHalfTerms) odd[k] = -1.0 / static_cast<double>(4 * k + 3);
    }
  }
};
constexpr ArctangentCoefficients kArctangentCoefficients;

// atan(t) by its Taylor series to t^41 as E(t^4) + t^2 O(t^4): two chains of half the length.
template <class L>
typename L::Doubles arctangentSeries(const typename L::Doubles& t) {
  using D = typename L::Doubles;
  const D t2 = t * t;
  const D t4 = t2 * t2;
  const D even = polynomial<L>(t4, kArctangentCoefficients.even);
  const D odd = polynomial<L>(t4, kArctangentCoefficients.odd);
  return t * L::multiplyAdd(t2, odd, even);
}

// The Weddle weights 1, 5, 1, 6, 1, 5, 2, 5, 1, 6, 1, 5, 1 of the ordinates 0 to 12 (two
// panels of six intervals, the shared ordinate counted twice) as the groups of weight 1, 5, 6
// and 2.
constexpr int kWeddleGroups[13] = {0, 1, 0, 2, 0, 1, 3, 1, 0, 2, 0, 1, 0};

// The ordinates sqrt(x) and their reciprocals, summed by weight; the ordinate at 0 is 1.
template <class L>
struct WeddleSums {
  using D = typename L::Doubles;
  D roots[4] = {splat<D>(1.0), D{}, D{}, D{}};
  D reciprocals[4] = {splat<D>(1.0), D{}, D{}, D{}};

  void add(int i, const D& x, const D& reciprocal) {
    roots[kWeddleGroups[i]] = L::multiplyAdd(x, reciprocal, roots[kWeddleGroups[i]]);
    reciprocals[kWeddleGroups[i]] += reciprocal;
  }
  static D weighted(const D (&sums)[4]) {
    return L::multiplyAdd(
        splat<D>(5.0), sums[1],
        L::multiplyAdd(splat<D>(6.0), sums[2], L::multiplyAdd(splat<D>(2.0), sums[3], sums[0])));
  }
  D rootSum() const { return weighted(roots); }
  D reciprocalSum() const { return weighted(reciprocals); }
};

// The sine and cosine of an angle, both scaled by a common factor.
template <class L>
struct Turn {
  typename L::Doubles sine;
  typename L::Doubles cosine;
};

// The turn v followed by the unit turn by: the rotation of the vector v.
template <class L>
Turn<L> rotate(const Turn<L>& v, const Turn<L>& by) {
  return {L::multiplyAdd(v.sine, by.cosine, v.cosine * by.sine),
          L::multiplyAdd(-v.sine, by.sine, v.cosine * by.cosine)};
}

template <class L>
typename L::Doubles sineOfRotation(const Turn<L>& v, const Turn<L>& by) {
  return L::multiplyAdd(v.sine, by.cosine, v.cosine * by.sine);
}

// scale x sin(i h) for i = 1 to 12 from the unit turn by h: the turns by 2h, 3h and 4h, the
// scaled turns by 4h and 8h, and each sine one rotation or scaling from these. The sine of
// i h is reached in at most i rotations and scalings, and no chain of them is longer than
// five, where twelve rotations one after the other would each wait on the one before.
template <class L>
struct ScaledSines {
  typename L::Doubles values[13];
};

template <class L>
__attribute__((always_inline)) inline ScaledSines<L> scaledSines(const typename L::Doubles& scale,
                                                                 const Turn<L>& turn1) {
  const Turn<L> turn2 = rotate(turn1, turn1);
  const Turn<L> turn3 = rotate(turn2, turn1);
  const Turn<L> turn4 = rotate(turn2, turn2);
  const Turn<L> scaled4{scale * turn4.sine, scale * turn4.cosine};
  const Turn<L> scaled8 = rotate(scaled4, turn4);
  ScaledSines<L> sines;
  sines.values[0] = typename L::Doubles{};
  sines.values[1] = scale * turn1.sine;
  sines.values[2] = scale * turn2.sine;
  sines.values[3] = scale * turn3.sine;
  sines.values[4] = scaled4.sine;
  sines.values[5] = sineOfRotation(scaled4, turn1);
  sines.values[6] = sineOfRotation(scaled4, turn2);
  sines.values[7] = sineOfRotation(scaled4, turn3);
  sines.values[8] = scaled8.sine;
  sines.values[9] = sineOfRotation(scaled8, turn1);
  sines.values[10] = sineOfRotation(scaled8, turn2);
  sines.values[11] = sineOfRotation(scaled8, turn3);
  sines.values[12] = sineOfRotation(scaled8, turn4);
  return sines;
}

template <class L>
struct FastCircleValue {
  typename L::Doubles influence;  // not-a-number where no bound could be formed
  typename L::Doubles bound;
};

template <class L>
__attribute__((always_inline)) inline FastCircleValue<L> fastCircleInfluence(
    double R, double r, const typename L::Doubles& z, const double* completeSineSquares) {
  using D = typename L::Doubles;
  constexpr double u = kUnit;
  constexpr double relativeRoot = (L::kInverseSqrtError + 40.0 * u) * 1.02;
  const D one = splat<D>(1.0);

  const double d = R - r;
  const D rho1 = d != 0.0 ? L::sqrt(d * d + z * z) : z;
  const double far = R + r;
  const D rho2 = L::sqrt(far * far + z * z);
  const D ratio = rho1 / rho2;
  const D kp2 = ratio * ratio;
  const D k2 = 1.0 - kp2;

  // Amplitude: exactly pi/2 where the exact code takes it so. Its long chain of dependent
  // operations comes first, for the processor to fill its gaps with the complete integrals.
  const D sine = z / rho1;
  const D cosine = L::sqrt(1.0 - sine * sine);
  const D t1 = sine * L::reciprocal(1.0 + cosine);
  const D q1 = L::multiplyAdd(t1, t1, one);
  const D t2 = t1 * L::reciprocal(L::multiplyAdd(q1, L::inverseSqrt(q1), one));
  const auto onAxisPlane = z == rho1;
  const D mismatch = sine * sine + cosine * cosine - 1.0;
  const D eta =
      L::multiplyAdd(splat<D>(0.5), mismatch < 0.0 ? -mismatch : mismatch, splat<D>(4.0 * u));
  const D amplitude = onAxisPlane ? splat<D>(kHalfPi) : 4.0 * arctangentSeries<L>(t2);
  const D amplitudeError =
      onAxisPlane
          ? D{}
          : L::multiplyAdd(splat<D>(1.1), eta, splat<D>(64.0 * u + 13.0 * L::kInverseSqrtError));

  // Complete integrals: the arguments decrease, the last is the smallest.
  WeddleSums<L> complete;
  D smallest = one;
#pragma GCC unroll 12
  for (int i = 1; i <= 12; ++i) {
    const D x = 1.0 - k2 * completeSineSquares[i];
    complete.add(i, x, L::inverseSqrt(x));
    smallest = x;
  }
  constexpr double completeFactor = kHalfPi / 12 * kWeddleFactor;
  const D E = completeFactor * complete.rootSum();
  const D K = completeFactor * complete.reciprocalSum();

  // Incomplete integrals over 12 steps of h = amplitude / 12.
  const D h = amplitude * (1.0 / 12.0);
  const D hh = h * h;
  const D stepSine = h * polynomial<L>(hh, {1.0, -1.0 / 6, 1.0 / 120, -1.0 / 5040, 1.0 / 362880});
  const D stepCosine =
      polynomial<L>(hh, {1.0, -0.5, 1.0 / 24, -1.0 / 720, 1.0 / 40320, -1.0 / 3628800});
  const ScaledSines<L> scaled = scaledSines<L>(ratio, {stepSine, stepCosine});
  const D(&sines)[13] = scaled.values;  // k' sin(i h)
  WeddleSums<L> incomplete;
  D lastReciprocal = one;
#pragma GCC unroll 12
  for (int i = 1; i <= 12; ++i) {
    const D x = L::multiplyAdd(-sines[i], sines[i], one);
    lastReciprocal = L::inverseSqrt(x);
    incomplete.add(i, x, lastReciprocal);
  }
  const D factor = h * kWeddleFactor;
  const D sumY1 = incomplete.rootSum();
  const D sumR1 = incomplete.reciprocalSum();
  const D E1 = factor * sumY1;
  const D F1 = factor * sumR1;

  const D numerator = E1 * K - (K - E) * F1;
  const D lambda = numerator * kInversePi;
  const D area = d < 0.0 ? lambda : (d > 0.0 ? 1.0 - lambda : splat<D>(0.5));
  const D pressureTerm = z * (z * z - R * R + r * r) * E * L::reciprocal(rho2 * rho1 * rho1 * kPi);
  const D influence = area - pressureTerm;

  // The bound, step by step as derived above (each a * b + c may be fused: the doubling
  // at the end covers the roundings of the bound itself).
  const auto multiplyAdd = [](const D& a, const D& b, const D& c) {
    return L::multiplyAdd(a, b, c);
  };
  const D sigmaF = amplitudeError + (12.1 * (1.415 * kPolynomialError + 8.0 * u) + 12.0 * u);
  const D X =
      multiplyAdd(splat<D>(2.0), sigmaF, splat<D>(2.0 * (2.0 * kLibraryError + 4.0 * u) + 8.0 * u));
  const D largestReciprocal = 1.01 * lastReciprocal;
  const D dE = relativeRoot * E;
  const D dK = relativeRoot * K;
  const D dSumY1 = multiplyAdd(splat<D>(relativeRoot), sumY1, 1.01 * X * sumR1);
  const D dSumR1 =
      multiplyAdd(1.02 * X * largestReciprocal, largestReciprocal, splat<D>(relativeRoot)) * sumR1;
  const D dFactor = multiplyAdd(splat<D>(0.025), amplitudeError, splat<D>(0.025 * kLibraryError)) +
                    4.0 * u * factor;
  const D dE1 =
      multiplyAdd(splat<D>(1.01), multiplyAdd(dFactor, sumY1, factor * dSumY1), 2.1 * u * E1);
  const D dF1 =
      multiplyAdd(splat<D>(1.01), multiplyAdd(dFactor, sumR1, factor * dSumR1), 2.1 * u * F1);
  const D difference = K - E;
  const D dDifference = multiplyAdd(splat<D>(2.1 * u), difference, dK + dE);
  const D absNumerator = numerator < 0.0 ? -numerator : numerator;
  const D roundings = 2.1 * u * (E1 * K + difference * F1 + absNumerator);
  const D dNumerator = multiplyAdd(
      dE1, K + dK,
      multiplyAdd(E1, dK,
                  multiplyAdd(dDifference, F1 + dF1, multiplyAdd(difference, dF1, roundings))));
  const D absLambda = lambda < 0.0 ? -lambda : lambda;
  const D absArea = area < 0.0 ? -area : area;
  const D absPressure = pressureTerm < 0.0 ? -pressureTerm : pressureTerm;
  const D dArea = multiplyAdd(splat<D>(1.01 * kInversePi), dNumerator,
                              multiplyAdd(splat<D>(4.2 * u), absLambda, 2.1 * u * absArea));
  const D dPressure =
      absPressure * (1.01 * (relativeRoot + 2.01 * L::kInverseSqrtError + 16.0 * u));
  const D bound = 2.0 * multiplyAdd(splat<D>(2.1 * u), absArea + absPressure, dArea + dPressure);

  const auto usable = (smallest >= kSmallestArgument) &
                      (X * lastReciprocal * lastReciprocal <= 0.008) & (rho1 >= kRimDistance);
  constexpr double notANumber = __builtin_nan("");
  return {usable ? influence : notANumber - D{}, bound};
}

template <class L>
void fastCircleValue(float radius, float offset, float depth, const double* completeSineSquares,
                     double& value, double& bound) {
  using D = typename L::Doubles;
  const D z = static_cast<double>(depth) - D{};
  const FastCircleValue<L> fast = fastCircleInfluence<L>(radius, offset, z, completeSineSquares);
  value = L::lane(fast.influence, 0);
  bound = L::lane(fast.bound, 0);
}

template <class L>
std::int32_t addCircle(const CircleBeneathPoint& pair, const float* depths, float* stress,
                       std::int32_t count) {
  using F = typename L::Floats;
  using D = typename L::Doubles;
  const double R = pair.radius;
  const double r = pair.offset;
  const bool onAxis = r < kOnAxisOffset;
  // At the loaded level (z = 0) off the axis the exact kernel meets no rounding: rho1 =
  // sqrt(d^2) = |d| exactly, the amplitude atan2(0, 1) is 0, so E' = F' = 0, L = 0 and the
  // pressure term is a zero: the value is 1 inside, 0 outside, and 0.5 where rho1 < 1e-6.
  const double d = R - r;
  const float levelTruncated =
      __builtin_sqrt(d * d) < kRimDistance ? 50000.0f : (d > 0.0 ? 100000.0f : 0.0f);
  std::int32_t recomputed = 0;
  for (std::int32_t k = 0; k < count; k += L::kWidth) {
    const std::int32_t lanes = count - k < L::kWidth ? count - k : L::kWidth;
    F zf = loadLanes<L, F>(depths + k, lanes, kNoDepth) - pair.elevation;
    zf = ((zf < kSnapDistance) & (zf > -kSnapDistance)) ? F{} : zf;
    const F before = loadLanes<L, F>(stress + k, lanes, 0.0f);
    const D z = L::toDoubles(zf);
    if (onAxis) {
      const D c = z * z / (R * R + z * z);
      const F truncated = L::trunc(100000.0f * L::toFloats(1.0 - c * L::sqrt(c)));
      const F after = before + pair.loadScaled * truncated;
      storeLanes<L>(stress + k, zf < 0.0f ? before : after, lanes);
      continue;
    }
    const FastCircleValue<L> fast = fastCircleInfluence<L>(R, r, z, pair.completeSineSquares);
    const F truncated = L::trunc(100000.0f * L::toFloats(fast.influence - fast.bound));
    const F truncatedHigh = L::trunc(100000.0f * L::toFloats(fast.influence + fast.bound));
    const auto atLevel = zf == 0.0f;
    const auto settled = atLevel | ((truncated == truncatedHigh) & (zf > 0.0f));
    F after = before + pair.loadScaled * (atLevel ? levelTruncated - F{} : truncated);
    for (std::int32_t i = 0; i < lanes; ++i) {
      const float zi = L::lane(zf, i);
      if (zi < 0.0f || L::lane(settled, i)) continue;
      ++recomputed;
      const float exact =
          __builtin_truncf(100000.0f * CircleInfluence(pair.radius, pair.offset, zi));
      L::setLane(after, i, L::lane(before, i) + pair.loadScaled * exact);
    }
    storeLanes<L>(stress + k, zf < 0.0f ? before : after, lanes);
  }
  return recomputed;
}

}  // namespace
}  // namespace veldor::depth_lanes
