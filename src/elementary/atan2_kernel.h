#pragma once

#include "elementary/atan_kernel.h"
#include "elementary/tables.h"

namespace veldor::elementary::kernels {

namespace detail {

inline constexpr dd::Pair<double> kHalfPiPair{1.5707963267948966, 6.123233995736766e-17};
inline constexpr dd::Pair<double> kPiPair{3.141592653589793, 1.2246467991473532e-16};
// Below this quotient atan2 rounds like the quotient itself.
inline constexpr double kTinyQuotient = 0x1p-400;

template <class T>
inline dd::Pair<T> pairOf(dd::Pair<double> value) {
  return {lanes::broadcast<T>(value.hi), lanes::broadcast<T>(value.lo)};
}

template <class T, class Mask>
inline dd::Pair<T> select(Mask mask, dd::Pair<T> a, dd::Pair<T> b) {
  return {mask ? a.hi : b.hi, mask ? a.lo : b.lo};
}

// The fast path's error bound, relative: its error analysis gives 2^-65.
inline constexpr double kAtan2FastError = 0x1p-62;

// |y| and |x| ordered, and their quotient t <= 1 as a double-double.
template <class T>
struct OrderedQuotient {
  lanes::Mask<T> swapped;  // |y| > |x|: t = |x| / |y|
  T quotient;
  dd::Pair<T> t;
};

template <class T>
inline OrderedQuotient<T> orderedQuotient(T y, T x) {
  const T ay = lanes::magnitude(y);
  const T ax = lanes::magnitude(x);
  const auto swapped = ay > ax;
  const T numerator = swapped ? ax : ay;
  const T denominator = swapped ? ay : ax;
  const T quotient = numerator / denominator;
  const dd::Pair<T> product = dd::twoProduct(quotient, denominator);
  const T remainder = (numerator - product.hi) - product.lo;
  return {swapped, quotient, dd::fastTwoSum(quotient, remainder / denominator)};
}

// From atan(t) to atan2(y, x): pi/2 - atan(t) when |y| > |x|, pi minus that when x is
// negative (or -0), as one offset plus or minus atan(t).
template <class T>
inline dd::Pair<T> angleOfQuadrant(dd::Pair<T> atanT, lanes::Mask<T> swapped, T x) {
  const auto negativeX = lanes::bitsOf(x) < 0;
  const auto subtracted = swapped != negativeX;
  const dd::Pair<T> halfPi = pairOf<T>(kHalfPiPair);
  const dd::Pair<T> otherOffset = select(negativeX, pairOf<T>(kPiPair), pairOf<T>({0.0, 0.0}));
  const dd::Pair<T> offset = select(swapped, halfPi, otherOffset);
  const dd::Pair<T> signedAtan{subtracted ? -atanT.hi : atanT.hi,
                               subtracted ? -atanT.lo : atanT.lo};
  return dd::add(offset, signedAtan);
}

}  // namespace detail

// Lanes that the atan2 kernels handle: the larger of |y| and |x| lies in [2^-500, 2^500]. NaNs,
// infinities, two zeros and extreme magnitudes need the scalar atan2.
template <class T>
inline auto atan2InKernelDomain(T y, T x) {
  const T ay = lanes::magnitude(y);
  const T ax = lanes::magnitude(x);
  const T larger = ay > ax ? ay : ax;
  return lanes::both(larger >= 0x1p-500, larger <= 0x1p500);
}

// atan2(y, x) in its kernel domain, fast: with c = j/64 the nearest 64th to t,
// atan(t) = atan(c) + atan(r), r = (t - c) / (1 + t c), |r| <= 1/128, r as a double-double
// and r^3/3 - ... in double, to about 2^-65. `decided` is false in the lanes (about one in
// 2^8) that this cannot round with certainty; atan2Precise rounds them.
template <class T>
inline dd::Rounded<T> atan2Fast(T y, T x) {
  using namespace detail;
  const OrderedQuotient<T> ordered = orderedQuotient(y, x);
  const dd::Pair<T> t = ordered.t;
  const T shifted = t.hi * 64.0 + lanes::kRoundingShift;
  const T c = (shifted - lanes::kRoundingShift) * 0.015625;
  const lanes::IntegerLanes<T> index = lanes::bitsOf(shifted) & 127;
  const dd::Pair<T> numerator = dd::twoSum(t.hi - c, t.lo);  // t.hi - c is exact
  dd::Pair<T> tc = dd::twoProduct(t.hi, c);
  tc.lo = tc.lo + t.lo * c;
  const dd::Pair<T> denominator = dd::add(tc, lanes::broadcast<T>(1.0));
  const T rHigh = numerator.hi / denominator.hi;
  const dd::Pair<T> rd = dd::twoProduct(rHigh, denominator.hi);
  const T rLow =
      (((numerator.hi - rd.hi) - rd.lo) + numerator.lo - rHigh * denominator.lo) / denominator.hi;
  const T u = rHigh * rHigh;
  const T series =
      rHigh * u *
      (-0.3333333333333333 + u * (0.2 + u * (-0.14285714285714285 +
                                             u * (0.1111111111111111 + u * -0.09090909090909091))));
  const dd::Pair<T> base{lanes::lookUp<T>(kAtanOfSixtyFourthsHigh, index),
                         lanes::lookUp<T>(kAtanOfSixtyFourthsLow, index)};
  dd::Pair<T> atanT = dd::add(base, dd::fastTwoSum(rHigh, rLow + series));
  atanT = select(ordered.quotient < kTinyQuotient,
                 dd::Pair<T>{ordered.quotient, lanes::broadcast<T>(0.0)}, atanT);
  dd::Rounded<T> result =
      dd::roundedWithin(angleOfQuadrant(atanT, ordered.swapped, x), kAtan2FastError);
  result.value = lanes::withSignOf(result.value, y);
  return result;
}

// atan2(y, x) in its kernel domain in double-double throughout (about 2^-100 relative),
// rounded once.
template <class T>
inline T atan2Precise(T y, T x) {
  using namespace detail;
  const OrderedQuotient<T> ordered = orderedQuotient(y, x);
  const dd::Pair<T> tiny{ordered.quotient, lanes::broadcast<T>(0.0)};
  const dd::Pair<T> atanT =
      select(ordered.quotient < kTinyQuotient, tiny, atanOfUnitInterval(ordered.t));
  return lanes::withSignOf(angleOfQuadrant(atanT, ordered.swapped, x).hi, y);
}

}  // namespace veldor::elementary::kernels
