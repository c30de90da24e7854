#pragma once

// The arctangent of floats widened to double, in lanes, for the rectangle loop: a short
// evaluation good to a few units in the last place of the double, so that rounding it to
// float gives the correctly rounded arctangent except within kFloatMidpointMargin of a
// midpoint between two floats (elementary::kernels::nearFloatMidpoint tells those lanes,
// and the caller takes the engine's scalar atan there).
//
// With a = |x| and y = a (a <= 1) or y ~ 1/a (a > 1, from the lane type's reciprocal
// estimate), c = j/16 is a sixteenth near y, j = 0..15:
//   a <= 1: atan(a) = atan(c) + atan(r),        r = (a - c) / (1 + c a)
//   a > 1:  atan(a) = pi/2 - atan(c) - atan(r), r = (1 - c a) / (a + c)
// and |r| <= 0.035 (|y - c| <= 1/32, or 1/16 in the top step, plus the estimate's error), so
// atan(r) = r + r u p(u), u = r^2, with p the Taylor polynomial to u^4: its remainder is below
// u^5 / 11 < 2^-52 |r|. c a and the sums are exact or within an ulp, r is within 4 ulps,
// atan(c) is rounded once, and the sums with it round at most twice more, so the result is
// within 8 double ulps: far inside the margin of 64. The tests check every float argument
// against the engine's atan on every instruction set.
//
// The lane type L provides, on its L::AtanDoubles:
//   approximateReciprocal(a): 1/a within 2^-11 relative (a >= 1, up to 2^60);
//   sixteenths(table, index): table[index] for index = 0..15 in the integer lanes;
//   multiplyAdd(x, y, z): x y + z, fused where the instruction set has it, else two roundings
//   (either is well within the error above).

#include <cstdint>

#include "elementary/lanes.h"

namespace veldor::depth_lanes {
namespace {

// atan(j/16) and pi/2 - atan(j/16), j = 0..15, rounded to double.
constexpr double kAtanOfSixteenths[16] = {
    0.0,
    0.06241880999595735,
    0.12435499454676144,
    0.18534794999569476,
    0.24497866312686414,
    0.3028848683749714,
    0.35877067027057225,
    0.4124104415973873,
    0.4636476090008061,
    0.5123894603107377,
    0.5585993153435624,
    0.6022873461349642,
    0.6435011087932844,
    0.6823165548747481,
    0.7188299996216245,
    0.7531512809621944,
};
constexpr double kCoAtanOfSixteenths[16] = {
    1.5707963267948966, 1.5083775167989393, 1.446441332248135,  1.3854483767992019,
    1.3258176636680326, 1.2679114584199251, 1.2120256565243244, 1.1583858851975093,
    1.1071487177940904, 1.0584068664841588, 1.0121970114513341, 0.9685089806599324,
    0.9272952180016122, 0.8884797719201485, 0.8519663271732721, 0.8176450458327023,
};
// Beyond this magnitude atan(a) lies within 2^-60 of pi/2, which rounds to the same float;
// holding a there keeps c a finite for an infinite a.
constexpr double kLargestReduced = 0x1p60;
// y above 15.5/16 takes the last sixteenth, 15/16.
constexpr double kLastSixteenth = 0.9375;
// Adding 1.5 x 2^48 rounds 0 <= y < 1 to a sixteenth (the sum's unit in the last place),
// and leaves the sixteenths' count j in the sum's lowest mantissa bits.
constexpr double kSixteenthsShift = 0x1.8p48;
// How near a float midpoint (in double ulps) the kernel's value may lie: its error is below
// 2^-41.6 relative, 2^11.4 ulps at the most.
constexpr std::int64_t kSixteenthsMidpointMargin = std::int64_t{1} << 13;

template <class L, int count>
void sixteenthsArctangents(const typename L::AtanDoubles (&x)[count],
                           typename L::AtanDoubles (&angle)[count]) {
  using T = typename L::AtanDoubles;
  namespace lanes = elementary::lanes;
  T r[count];
  T base[count];
  for (int j = 0; j < count; ++j) {
    const T magnitude = lanes::magnitude(x[j]);
    // Written so that a not-a-number stays one.
    const T a = kLargestReduced < magnitude ? kLargestReduced - T{} : magnitude;
    const auto inverted = a > 1.0;
    T y = inverted ? L::approximateReciprocal(a) : a;
    y = y < kLastSixteenth ? y : kLastSixteenth - T{};
    const T shifted = y + kSixteenthsShift;
    const T c = shifted - kSixteenthsShift;
    const auto index = lanes::bitsOf(shifted) & 15;
    base[j] = inverted ? L::sixteenths(kCoAtanOfSixteenths, index)
                       : L::sixteenths(kAtanOfSixteenths, index);
    // a <= 1: atan(a) = atan(c) + atan(r), r = (a - c) / (1 + c a); a > 1: atan(a) =
    // (pi/2 - atan(c)) + atan(r), r = (c a - 1) / (a + c). Each side is one multiply-add.
    const T one = 1.0 - T{};
    const T numerator = L::multiplyAdd(inverted ? c : one, a, inverted ? -one : -c);
    const T denominator = L::multiplyAdd(inverted ? one : c, a, inverted ? c : one);
    r[j] = numerator / denominator;
  }
  for (int j = 0; j < count; ++j) {
    const T u = r[j] * r[j];
    const T p = L::multiplyAdd(u, L::multiplyAdd(u, -1.0 / 7 - T{}, 1.0 / 5 - T{}), -1.0 / 3 - T{});
    const T result = base[j] + L::multiplyAdd(r[j] * u, p, r[j]);
    // A not-a-number comes back as it came, the scalar function's answer.
    angle[j] = x[j] == x[j] ? lanes::withSignOf(result, x[j]) : x[j];
  }
}

}  // namespace
}  // namespace veldor::depth_lanes
