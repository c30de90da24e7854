#pragma once

#include "elementary/atan_kernel.h"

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

}  // namespace detail

// Lanes that atan2Kernel handles: the larger of |y| and |x| lies in [2^-500, 2^500]. NaNs,
// infinities, two zeros and extreme magnitudes need the scalar atan2.
template <class T>
inline auto atan2InKernelDomain(T y, T x) {
  const T ay = lanes::magnitude(y);
  const T ax = lanes::magnitude(x);
  const T larger = ay > ax ? ay : ax;
  return lanes::both(larger >= 0x1p-500, larger <= 0x1p500);
}

// atan2(y, x) in its kernel domain: the smaller magnitude over the larger, t, as a
// double-double quotient, atan(t) in double-double, then pi/2 - atan(t) when |y| > |x| and
// pi minus that when x is negative (or -0); the sign is y's.
template <class T>
inline T atan2Kernel(T y, T x) {
  using namespace detail;
  const T ay = lanes::magnitude(y);
  const T ax = lanes::magnitude(x);
  const auto swapped = ay > ax;
  const T numerator = swapped ? ax : ay;
  const T denominator = swapped ? ay : ax;
  const T quotient = numerator / denominator;
  const dd::Pair<T> product = dd::twoProduct(quotient, denominator);
  const T remainder = (numerator - product.hi) - product.lo;
  const dd::Pair<T> t = dd::fastTwoSum(quotient, remainder / denominator);
  const dd::Pair<T> tiny{quotient, lanes::broadcast<T>(0.0)};
  dd::Pair<T> angle = select(quotient < kTinyQuotient, tiny, atanOfUnitInterval(t));
  angle = select(swapped, dd::subtract(pairOf<T>(kHalfPiPair), angle), angle);
  angle = select(lanes::bitsOf(x) < 0, dd::subtract(pairOf<T>(kPiPair), angle), angle);
  return lanes::withSignOf(angle.hi, y);
}

}  // namespace veldor::elementary::kernels
