#pragma once

#include <bit>
#include <cstdint>
#include <limits>

#include "elementary/lanes.h"

// Double-precision evaluation of the single-precision functions. Each kernel takes a float
// argument widened to double (exactly) and returns a double within a few double ulps of the
// exact value; rounding that double to float gives the correctly rounded result unless it
// lies within kFloatMidpointMargin of a midpoint between two floats, which
// nearFloatMidpoint() tells.
namespace veldor::elementary::kernels {

// How many double ulps may separate a kernel's result from the exact value, with a wide
// margin: over all 2^32 float arguments both kernels stay within 1.7 ulps of the platform's
// double function (the atan polynomial is good to 2^-57), itself within an ulp of the exact
// value.
inline constexpr std::int64_t kFloatMidpointMargin = 64;

// Lanes whose double value y is too near a midpoint between two floats for rounding y to
// decide the float: the 29 mantissa bits that rounding to float drops are within the margin
// of 2^28, half a float ulp. Normal and exactly representable results only (the kernels
// never give another kind).
template <class T>
inline auto nearFloatMidpoint(T y, std::int64_t margin = kFloatMidpointMargin) {
  // The dropped bits lie within the margin of 2^28 when, shifted down by 2^28 - margin
  // (modulo 2^29), they are at most twice the margin (for margins below 2^27). The shift is
  // unsigned, so that it wraps around for a negative y.
  using Unsigned = lanes::UnsignedLanes<T>;
  const Unsigned offset =
      std::bit_cast<Unsigned>(lanes::bitsOf(y)) - static_cast<std::uint64_t>(0x10000000 - margin);
  const auto shifted = std::bit_cast<lanes::IntegerLanes<T>>(offset & 0x1FFFFFFF);
  return shifted <= 2 * margin;
}

namespace detail {

// atan(r) / r - 1, divided by u = r^2, for |r| <= tan(pi/8): the Chebyshev interpolant of
// degree 10 in u, within 2^-57 of atan(r) / r. Evaluated for count independent arguments
// side by side, so that their Horner chains overlap.
inline constexpr double kAtanQuotientCoefficients[11] = {
    -0.01917688711906225,  0.039231658295587182, -0.050854497379402598, 0.0585814891280221,
    -0.066645114473819475, 0.076921831908260865, -0.090909045781239026, 0.11111111015256361,
    -0.14285714284666542,  0.19999999999995521,  -0.33333333333333331,
};

template <class T, int count>
inline void atanQuotientPolynomials(const T (&u)[count], T (&p)[count]) {
  for (int j = 0; j < count; ++j) p[j] = lanes::broadcast<T>(kAtanQuotientCoefficients[0]);
  for (int i = 1; i < 11; ++i) {
    for (int j = 0; j < count; ++j) p[j] = p[j] * u[j] + kAtanQuotientCoefficients[i];
  }
}

// atanh(s) / s - 1, divided by u = s^2, for |s| <= 3 - 2 sqrt(2): the Chebyshev interpolant
// of degree 6 in u, within 2^-57 of atanh(s) / s.
template <class T>
inline T atanhQuotientPolynomial(T u) {
  T p = lanes::broadcast<T>(0.073082248425217045);
  p = p * u + 0.07665860800278021;
  p = p * u + 0.090914445626308613;
  p = p * u + 0.1111110556739754;
  p = p * u + 0.14285714312987743;
  p = p * u + 0.19999999999949752;
  return p * u + 0.33333333333333348;
}

inline constexpr double kTanEighthPi = 0.41421356237309503;
inline constexpr double kTanThreeEighthsPi = 2.414213562373095;
inline constexpr double kQuarterPi = 0.7853981633974483;
inline constexpr double kQuarterPiLow = 3.061616997868383e-17;
inline constexpr double kHalfPi = 1.5707963267948966;
inline constexpr double kHalfPiLow = 6.123233995736766e-17;

}  // namespace detail

// atan(x) for every float x widened to double (infinities, NaN and signed zeros included),
// as an offset plus atan(r) with |r| <= tan(pi/8): r = a for a = |x| up to tan(pi/8),
// r = (a - 1) / (a + 1) with the offset pi/4 up to tan(3 pi/8), and r = -1/a with the offset
// pi/2 beyond. One division, whose operands are exact (a has 24 bits). Evaluated for count
// independent arguments side by side, step by step, so that their long dependent chains
// overlap; each one gets the bits of a lone evaluation.
template <class T, int count>
inline void atansOfFloats(const T (&x)[count], T (&angle)[count]) {
  using namespace detail;
  const T one = lanes::broadcast<T>(1.0);
  const T zero = lanes::broadcast<T>(0.0);
  T r[count];
  T u[count];
  T offset[count];
  T offsetLow[count];
  for (int j = 0; j < count; ++j) {
    const T a = lanes::magnitude(x[j]);
    const auto middle = a > kTanEighthPi;
    const auto large = a > kTanThreeEighthsPi;
    r[j] = (large ? -one : (middle ? a - 1.0 : a)) / (large ? a : (middle ? a + 1.0 : one));
    offset[j] = large ? lanes::broadcast<T>(kHalfPi) : (middle ? zero + kQuarterPi : zero);
    offsetLow[j] = large ? lanes::broadcast<T>(kHalfPiLow) : (middle ? zero + kQuarterPiLow : zero);
    u[j] = r[j] * r[j];
  }
  T p[count];
  atanQuotientPolynomials(u, p);
  for (int j = 0; j < count; ++j) {
    angle[j] = lanes::withSignOf(offset[j] + ((r[j] + r[j] * u[j] * p[j]) + offsetLow[j]), x[j]);
  }
}

template <class T>
inline T atanOfFloat(T x) {
  const T arguments[1] = {x};
  T angles[1];
  atansOfFloats(arguments, angles);
  return angles[0];
}

namespace detail {

inline constexpr std::int64_t kHalfSqrtTwoBits = 0x3FE6A09E667F3BCD;  // sqrt(2)/2
inline constexpr std::int64_t kMantissaMask = (std::int64_t{1} << 52) - 1;
inline constexpr double kTwoOverLnTen = 0.8685889638065036;
// log10(2) in two parts: the first has 40 bits, so that e times it is exact.
inline constexpr double kLog10TwoHigh = 0x1.34413509f8000p-2;
inline constexpr double kLog10TwoLow = -0x1.80433b83b532ap-44;

}  // namespace detail

// log10(x) for every float x widened to double: x = 2^e m with m in [sqrt(2)/2, sqrt(2)),
// log10(x) = e log10(2) + (2 / ln 10) atanh(s) with s = (m - 1) / (m + 1). Negative x and NaN
// give NaN, zeros -infinity, +infinity itself.
template <class T>
inline T log10OfFloat(T x) {
  using namespace detail;
  using Integers = lanes::IntegerLanes<T>;
  const Integers offset = lanes::bitsOf(lanes::magnitude(x)) - kHalfSqrtTwoBits;
  const Integers exponent = offset >> 52;
  const T m = lanes::fromBits<T>((offset & kMantissaMask) + kHalfSqrtTwoBits);
  const T e =
      lanes::fromBits<T>(exponent + lanes::bitsOf(lanes::kRoundingShift)) - lanes::kRoundingShift;
  const T f = m - 1.0;
  const T s = f / (f + 2.0);
  const T u = s * s;
  const T logMantissa = (s + s * u * atanhQuotientPolynomial(u)) * kTwoOverLnTen;
  T result = e * kLog10TwoHigh + (logMantissa + e * kLog10TwoLow);
  constexpr double infinity = std::numeric_limits<double>::infinity();
  constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
  // The NaN is a constant, not one propagated through arithmetic, whose payload and sign
  // could depend on the compiler's order of operands.
  result = x > 0.0 ? result
                   : (x == 0.0 ? lanes::broadcast<T>(-infinity) : lanes::broadcast<T>(notANumber));
  return x == infinity ? x : result;
}

}  // namespace veldor::elementary::kernels
