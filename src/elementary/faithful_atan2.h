#pragma once

// A two-argument arctangent for the kernels that need a double's accuracy, not its correct
// rounding: within 2 units in the last place of atan2(y, x) (measured against quadruple
// precision in tests/elementary/accuracy/faithful_atan2_test.cpp), from IEEE additions,
// subtractions, multiplications and one division in a fixed order, with no table and no
// fused multiply-add. Written once for a double and for GCC vectors of doubles, it gives the
// same bits in every lane, on every instruction set and every platform whose doubles carry
// no excess precision. Finite arguments; atan2(+-0, +-0) is +-0 or +-pi as usual.
//
// |y| and |x| are ordered into t = min / max <= 1. Above 1/2, atan(t) = pi/4 +
// atan((t - 1) / (t + 1)), taken straight from the two magnitudes (min - max is then exact),
// so that one division gives an argument |t| <= 1/2 in either case. There atan(t) =
// t + t u P(u), u = t^2, with P the Chebyshev fit of degree 12 to (atan(t) / t - 1) / u on
// [0, 1/4] (relative error of atan below 2^-59). The quadrant then adds 0, pi/2 or pi, each
// split into a double and its remainder.

#include "elementary/lanes.h"

namespace veldor::elementary::kernels {

namespace faithful_atan2 {

inline constexpr double kQuarterPi = 0.7853981633974483;
inline constexpr double kQuarterPiRemainder = 3.061616997868383e-17;
inline constexpr double kHalfPi = 1.5707963267948966;
inline constexpr double kHalfPiRemainder = 6.123233995736766e-17;
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kPiRemainder = 1.2246467991473532e-16;

// P's coefficients, of u^0 to u^12.
inline constexpr double kSeries[] = {
    -0x1.5555555555555p-2, 0x1.99999999998e1p-3, -0x1.2492492488296p-3, 0x1.c71c71c01b24cp-4,
    -0x1.745d16026efd7p-4, 0x1.3b138e6372dcap-4, -0x1.110ea50256abfp-4, 0x1.e1a7b2562efc5p-5,
    -0x1.ad44da04adea3p-5, 0x1.7b20b751c966ap-5, -0x1.37d750492dd9bp-5, 0x1.99b4e0c058248p-6,
    -0x1.2dfbaab9786efp-7};

// P(u) by Estrin's scheme: pairs, then quadruples, then eights of terms, each a short chain,
// so that the lanes of several edges overlap.
template <class T>
__attribute__((always_inline)) inline T series(T u) {
  const T u2 = u * u;
  const T u4 = u2 * u2;
  const T u8 = u4 * u4;
  T pairs[6];
  for (int i = 0; i < 6; ++i) pairs[i] = kSeries[2 * i] + kSeries[2 * i + 1] * u;
  const T quad0 = pairs[0] + pairs[1] * u2;
  const T quad1 = pairs[2] + pairs[3] * u2;
  const T quad2 = pairs[4] + pairs[5] * u2;
  const T low = quad0 + quad1 * u4;
  const T high = quad2 + kSeries[12] * u4;
  return low + high * u8;
}

}  // namespace faithful_atan2

template <class T>
__attribute__((always_inline)) inline T faithfulAtan2(T y, T x) {
  namespace c = faithful_atan2;
  const T ay = lanes::magnitude(y);
  const T ax = lanes::magnitude(x);
  const auto swapped = ay > ax;
  const T low = swapped ? ax : ay;
  const T high = swapped ? ay : ax;
  const auto beyondHalf = low > 0.5 * high;
  const T numerator = beyondHalf ? low - high : low;
  const T denominator = beyondHalf ? low + high : high;
  // Both magnitudes zero: t = 0 / 2^-1074. Any other denominator is at least that.
  const T t = numerator / (denominator > 0x1p-1074 ? denominator : lanes::broadcast<T>(0x1p-1074));

  const T u = t * t;
  const T reduced = t + t * (u * c::series(u));
  const T atanT = beyondHalf ? (reduced + c::kQuarterPiRemainder) + c::kQuarterPi : reduced;

  // pi/2 - atan(t) when |y| > |x|, pi minus that when x is negative (or -0), as one offset
  // plus or minus atan(t).
  const auto negativeX = lanes::bitsOf(x) < 0;
  const auto subtracted = swapped != negativeX;
  const T offset =
      swapped ? lanes::broadcast<T>(c::kHalfPi) : (negativeX ? lanes::broadcast<T>(c::kPi) : T{});
  const T remainder = swapped ? lanes::broadcast<T>(c::kHalfPiRemainder)
                              : (negativeX ? lanes::broadcast<T>(c::kPiRemainder) : T{});
  const T angle = offset + (remainder + (subtracted ? -atanT : atanT));
  return lanes::withSignOf(angle, y);
}

}  // namespace veldor::elementary::kernels
