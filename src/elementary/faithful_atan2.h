#pragma once

// A two-argument arctangent for the kernels that need a double's accuracy, not its correct
// rounding: within 2 units in the last place of atan2(y, x) (measured against quadruple
// precision in tests/elementary/accuracy/faithful_atan2_test.cpp), from IEEE additions,
// subtractions, multiplications and one division in a fixed order, with no table and no
// fused multiply-add. Written once for a double and for GCC vectors of doubles, it gives the
// same bits in every lane, on every instruction set and every platform whose doubles carry
// no excess precision. Finite arguments; atan2(+-0, +-0) is +-0 or +-pi as usual.
//
// |y| and |x| are ordered into t = min / max <= 1. Above tan(pi/8), atan(t) = pi/4 +
// atan((t - 1) / (t + 1)), taken straight from the two magnitudes, so that one division
// gives an argument |t| <= tan(pi/8) in either case. There atan(t) = t + t u P(u), u = t^2,
// with P the Chebyshev fit of degree 10 to (atan(t) / t - 1) / u on [0, tan^2(pi/8)]
// (relative error of atan below 2^-57). The quadrant then adds 0, pi/2 or pi, each split into
// a double and its remainder.

#include "elementary/lanes.h"

namespace veldor::elementary::kernels {

namespace faithful_atan2 {

inline constexpr double kTanEighthPi = 0x1.a827999fcef32p-2;
inline constexpr double kQuarterPi = 0.7853981633974483;
inline constexpr double kQuarterPiRemainder = 3.061616997868383e-17;
inline constexpr double kHalfPi = 1.5707963267948966;
inline constexpr double kHalfPiRemainder = 6.123233995736766e-17;
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kPiRemainder = 1.2246467991473532e-16;

// P's coefficients, the highest degree first.
inline constexpr double kSeries[] = {
    -0x1.3a31b1c0fd3b7p-6, 0x1.4162c02b1dda3p-5, -0x1.a0999c632b6edp-5, 0x1.dfe6497e96323p-5,
    -0x1.10fa77b1a6d57p-4, 0x1.3b1263064f6b9p-4, -0x1.745d0b28a7e37p-4, 0x1.c71c71853d7fap-4,
    -0x1.2492492436201p-3, 0x1.999999999934cp-3, -0x1.5555555555555p-2};

}  // namespace faithful_atan2

template <class T>
inline T faithfulAtan2(T y, T x) {
  namespace c = faithful_atan2;
  const T ay = lanes::magnitude(y);
  const T ax = lanes::magnitude(x);
  const auto swapped = ay > ax;
  const T low = swapped ? ax : ay;
  const T high = swapped ? ay : ax;
  const auto beyondEighth = low > c::kTanEighthPi * high;
  const T numerator = beyondEighth ? low - high : low;
  const T denominator = beyondEighth ? low + high : high;
  // Both magnitudes zero: t = 0.
  const T t = numerator / (denominator == 0.0 ? lanes::broadcast<T>(1.0) : denominator);

  const T u = t * t;
  T series = lanes::broadcast<T>(c::kSeries[0]);
  for (unsigned i = 1; i < sizeof c::kSeries / sizeof c::kSeries[0]; ++i) {
    series = series * u + c::kSeries[i];
  }
  const T reduced = t + t * (u * series);
  const T atanT = beyondEighth ? (reduced + c::kQuarterPiRemainder) + c::kQuarterPi : reduced;

  // pi/2 - atan(t) when |y| > |x|, pi minus that when x is negative (or -0), as one offset
  // plus or minus atan(t).
  const auto negativeX = lanes::bitsOf(x) < 0;
  const auto subtracted = swapped != negativeX;
  const T offset = swapped ? lanes::broadcast<T>(c::kHalfPi)
                           : (negativeX ? lanes::broadcast<T>(c::kPi) : T{});
  const T remainder = swapped ? lanes::broadcast<T>(c::kHalfPiRemainder)
                              : (negativeX ? lanes::broadcast<T>(c::kPiRemainder) : T{});
  const T angle = offset + (remainder + (subtracted ? -atanT : atanT));
  return lanes::withSignOf(angle, y);
}

}  // namespace veldor::elementary::kernels
