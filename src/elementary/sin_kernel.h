#pragma once

#include "elementary/double_double.h"

// The sine in double-double (about 2^-100 relative), rounded once to double.
namespace veldor::elementary::kernels {

namespace detail {

// pi/2 in four parts; the first two have 33 bits, so that k times them is exact for
// |k| <= 2^20.
inline constexpr double kHalfPiPart1 = 0x1.921fb54400000p+0;
inline constexpr double kHalfPiPart2 = 0x1.0b4611a600000p-34;
inline constexpr double kHalfPiPart3 = 0x1.3198a2e037073p-69;
inline constexpr double kHalfPiPart4 = 0x1.129024e088a68p-123;
inline constexpr double kTwoOverPi = 0.6366197723675814;
// Below this magnitude the sine rounds to its argument.
inline constexpr double kSineIsArgument = 0x1p-26;

// sin(r) for |r| <= pi/4 (a little more is harmless): r + r u S(u), u = r^2, with the
// Taylor coefficients (-1)^k / (2k + 1)! to k = 14; those of the terms below 2^-48 of r in
// plain double.
template <class T>
inline dd::Pair<T> sineOfReduced(dd::Pair<T> r) {
  const dd::Pair<T> u = dd::multiply(r, r);
  T tail = lanes::broadcast<T>(1.1309962886447716e-31);
  tail = tail * u.hi + -9.183689863795546e-29;
  tail = tail * u.hi + 6.446950284384474e-26;
  tail = tail * u.hi + -3.868170170630684e-23;
  tail = tail * u.hi + 1.9572941063391263e-20;
  tail = tail * u.hi + -8.22063524662433e-18;
  tail = tail * u.hi + 2.8114572543455206e-15;
  dd::Pair<T> series = dd::multiply(u, tail);
  series = dd::add(series, dd::Pair<T>{lanes::broadcast<T>(-7.647163731819816e-13),
                                       lanes::broadcast<T>(-7.03872877733453e-30)});
  series = dd::multiplyAdd(series, u, {1.6059043836821613e-10, 1.2585294588752098e-26});
  series = dd::multiplyAdd(series, u, {-2.505210838544172e-08, 1.448814070935912e-24});
  series = dd::multiplyAdd(series, u, {2.7557319223985893e-06, -1.858393274046472e-22});
  series = dd::multiplyAdd(series, u, {-0.0001984126984126984, -1.7209558293420705e-22});
  series = dd::multiplyAdd(series, u, {0.008333333333333333, 1.1564823173178714e-19});
  series = dd::multiplyAdd(series, u, {-0.16666666666666666, -9.25185853854297e-18});
  return dd::add(r, dd::multiply(dd::multiply(r, u), series));
}

// cos(r) for |r| <= pi/4: 1 + u C(u) with the Taylor coefficients (-1)^k / (2k)! to k = 15.
template <class T>
inline dd::Pair<T> cosineOfReduced(dd::Pair<T> r) {
  const dd::Pair<T> u = dd::multiply(r, r);
  T tail = lanes::broadcast<T>(-3.7699876288159054e-33);
  tail = tail * u.hi + 3.279889237069838e-30;
  tail = tail * u.hi + -2.4795962632247976e-27;
  tail = tail * u.hi + 1.6117375710961184e-24;
  tail = tail * u.hi + -8.896791392450574e-22;
  tail = tail * u.hi + 4.110317623312165e-19;
  tail = tail * u.hi + -1.5619206968586225e-16;
  dd::Pair<T> series = dd::multiply(u, tail);
  series = dd::add(series, dd::Pair<T>{lanes::broadcast<T>(4.779477332387385e-14),
                                       lanes::broadcast<T>(4.399205485834081e-31)});
  series = dd::multiplyAdd(series, u, {-1.1470745597729725e-11, -2.0655512752830745e-28});
  series = dd::multiplyAdd(series, u, {2.08767569878681e-09, -1.20734505911326e-25});
  series = dd::multiplyAdd(series, u, {-2.755731922398589e-07, -2.3767714622250297e-23});
  series = dd::multiplyAdd(series, u, {2.48015873015873e-05, 2.1511947866775882e-23});
  series = dd::multiplyAdd(series, u, {-0.001388888888888889, 5.300543954373577e-20});
  series = dd::multiplyAdd(series, u, {0.041666666666666664, 2.3129646346357427e-18});
  series = dd::multiplyAdd(series, u, {-0.5, 0.0});
  return dd::add(dd::multiply(u, series), lanes::broadcast<T>(1.0));
}

}  // namespace detail

// Lanes that sineKernel handles: |x| <= 2^19 (so not NaN or infinite).
template <class T>
inline auto sineInKernelDomain(T x) {
  return lanes::magnitude(x) <= 0x1p19;
}

// sin(x) for |x| <= 2^19: k = the integer nearest x 2/pi, r = x - k pi/2 in double-double
// (x - k part1 is exact), then +-sin(r) or +-cos(r) by k mod 4. Below 2^-26 the sine rounds
// to x itself, signed zeros included.
template <class T>
inline T sineKernel(T x) {
  using namespace detail;
  const T shifted = x * kTwoOverPi + lanes::kRoundingShift;
  const T k = shifted - lanes::kRoundingShift;
  const lanes::IntegerLanes<T> quadrant = lanes::bitsOf(shifted) & 3;
  dd::Pair<T> r = dd::twoSum(x - k * kHalfPiPart1, -(k * kHalfPiPart2));
  r = dd::subtract(r, dd::twoProduct(k, lanes::broadcast<T>(kHalfPiPart3)));
  r.lo = r.lo - k * kHalfPiPart4;
  r = dd::fastTwoSum(r.hi, r.lo);
  // A scalar evaluates one of the two series, a vector both.
  T value = (quadrant & 1) != 0 ? cosineOfReduced(r).hi : sineOfReduced(r).hi;
  value = (quadrant & 2) != 0 ? -value : value;
  return lanes::magnitude(x) < kSineIsArgument ? x : value;
}

}  // namespace veldor::elementary::kernels
