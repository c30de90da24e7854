#pragma once

#include "elementary/double_double.h"
#include "elementary/tables.h"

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

// The reduction for |x| <= 2^19: k = the integer nearest x 2/pi and r = x - k pi/2 in
// double-double (x - k part1 is exact, and so is k part2); the quadrant is k mod 4. The
// precise reduction carries all four parts of pi/2 (|error| < 2^-150); the fast one only
// three, k part3 in double (|error| < 2^-101).
template <class T, bool precise>
inline dd::Pair<T> reduceByQuarterTurns(T x, T& k, lanes::IntegerLanes<T>& quadrant) {
  const T shifted = x * kTwoOverPi + lanes::kRoundingShift;
  k = shifted - lanes::kRoundingShift;
  quadrant = lanes::bitsOf(shifted) & 3;
  dd::Pair<T> r = dd::twoSum(x - k * kHalfPiPart1, -(k * kHalfPiPart2));
  if constexpr (precise) {
    r = dd::subtract(r, dd::twoProduct(k, lanes::broadcast<T>(kHalfPiPart3)));
    r.lo = r.lo - k * kHalfPiPart4;
  } else {
    r.lo = r.lo - k * kHalfPiPart3;
  }
  return dd::fastTwoSum(r.hi, r.lo);
}

// The fast path's error bound, relative: its error analysis gives 2^-62.9.
inline constexpr double kSineFastError = 0x1p-61;

}  // namespace detail

// Lanes that the sine kernels handle: |x| <= 2^19 (so not NaN or infinite).
template <class T>
inline auto sineInKernelDomain(T x) {
  return lanes::magnitude(x) <= 0x1p19;
}

// sin(x) for |x| <= 2^19, fast: after the reduction, with a = j/32 the nearest 32nd to r and
// h = r - a (|h| <= 1/64), sin or cos of a + h is P + Q h + P (cos h - 1) + Q (sin h - h)
// with (P, Q) = (sin a, cos a) or (cos a, -sin a) from a table; P + Q h in double-double and
// the small terms in double, to about 2^-63. `decided` is false in the lanes (about one in
// 2^7) that this cannot round with certainty; sinePrecise rounds them.
template <class T>
inline dd::Rounded<T> sineFast(T x) {
  using namespace detail;
  T k;
  lanes::IntegerLanes<T> quadrant;
  const dd::Pair<T> r = reduceByQuarterTurns<T, false>(x, k, quadrant);
  const T shifted = r.hi * 32.0 + lanes::kRoundingShift;
  const T a = (shifted - lanes::kRoundingShift) * 0.03125;
  const lanes::IntegerLanes<T> index = (lanes::bitsOf(shifted) + 26) & 63;
  const T h = r.hi - a;  // exact; r.lo completes it
  const dd::Pair<T> sine{lanes::lookUp<T>(kSineOfThirtySecondsHigh, index),
                         lanes::lookUp<T>(kSineOfThirtySecondsLow, index)};
  const dd::Pair<T> cosine{lanes::lookUp<T>(kCosineOfThirtySecondsHigh, index),
                           lanes::lookUp<T>(kCosineOfThirtySecondsLow, index)};
  const auto odd = (quadrant & 1) != 0;
  const dd::Pair<T> p{odd ? cosine.hi : sine.hi, odd ? cosine.lo : sine.lo};
  const dd::Pair<T> q{odd ? -sine.hi : cosine.hi, odd ? -sine.lo : cosine.lo};
  const T u = h * h;
  const T cosineMinusOne =
      u *
      (-0.5 + u * (0.041666666666666664 + u * (-0.001388888888888889 + u * 2.48015873015873e-05)));
  const T sineMinusH =
      h * u *
      (-0.16666666666666666 +
       u * (0.008333333333333333 + u * (-0.0001984126984126984 + u * 2.7557319223985893e-06)));
  // P (cos h - 1) + Q (sin h - h), and the first-order share of r.lo in cos h - 1.
  const T small = (p.hi * cosineMinusOne + q.hi * sineMinusH) - p.hi * (h * r.lo);
  dd::Pair<T> qh = dd::twoProduct(q.hi, h);
  qh.lo = qh.lo + (q.lo * h + q.hi * r.lo);
  // P and Q h do not cancel (|Q h| <= |P| / 2 unless P = 0), so a plain sum of the parts
  // keeps about 2^-104.
  dd::Pair<T> value = dd::twoSum(p.hi, qh.hi);
  value.lo = value.lo + (p.lo + qh.lo);
  value = dd::add(dd::fastTwoSum(value.hi, value.lo), small);
  value = {(quadrant & 2) != 0 ? -value.hi : value.hi, (quadrant & 2) != 0 ? -value.lo : value.lo};
  dd::Rounded<T> result = dd::roundedWithin(value, kSineFastError);
  // Near a multiple of pi the reduction's error could exceed the bound relative to r.
  result.decided =
      lanes::both(result.decided, lanes::either(k == 0.0, lanes::magnitude(r.hi) >= 0x1p-30));
  const auto tiny = lanes::magnitude(x) < kSineIsArgument;
  result.value = tiny ? x : result.value;
  result.decided = tiny ? tiny : result.decided;
  return result;
}

// sin(x) for |x| <= 2^19 in double-double throughout (about 2^-100 relative), rounded once.
// Below 2^-26 the sine rounds to x itself, signed zeros included.
template <class T>
inline T sinePrecise(T x) {
  using namespace detail;
  T k;
  lanes::IntegerLanes<T> quadrant;
  const dd::Pair<T> r = reduceByQuarterTurns<T, true>(x, k, quadrant);
  // A scalar evaluates one of the two series, a vector both.
  T value = (quadrant & 1) != 0 ? cosineOfReduced(r).hi : sineOfReduced(r).hi;
  value = (quadrant & 2) != 0 ? -value : value;
  return lanes::magnitude(x) < kSineIsArgument ? x : value;
}

}  // namespace veldor::elementary::kernels
