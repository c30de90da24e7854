#pragma once

// The arctangent of non-negative floats widened to double, in lanes, for the rectangle loop:
// atan(c) of a sixteenth c near a (or near 1/a) and a short series for the rest. Its value,
// rounded to float, is the correctly rounded arctangent except within
// kSixteenthsMidpointMargin of a midpoint between two floats: its error is below 2^-41.6
// relative (docs/vector_kernels.md, "Rectangles: the arctangent of the corner values").
// elementary::kernels::nearFloatMidpoint tells those lanes, and the caller takes the engine's
// scalar atan there. The caller handles the sign and a not-a-number on the floats.
//
// The lane type L provides, on its L::AtanDoubles:
//   approximateReciprocal(a): 1/a within 2^-11 relative (a >= 1, up to 2^60);
//   minimum(x, y): x < y ? x : y;
//   sixteenths(table, bits): table[bits & 15] for the integer lanes bits;
//   multiplyAdd(x, y, z): x y + z, and negatedMultiplyAdd(x, y, z): z - x y, fused where the
//   instruction set has it, else two roundings (either is well within the error above).

#include <cstdint>

#include "elementary/lanes.h"

namespace veldor::depth_lanes {
namespace {

// atan(j/16), j = 0..15, rounded to double.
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
constexpr double kHalfPi = 1.5707963267948966;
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
  T r[count];
  T base[count];
  for (int j = 0; j < count; ++j) {
    const T a = L::minimum(x[j], kLargestReduced - T{});
    const auto inverted = a > 1.0;
    const T y = L::minimum(inverted ? L::approximateReciprocal(a) : a, kLastSixteenth - T{});
    const T shifted = y + kSixteenthsShift;
    const T c = shifted - kSixteenthsShift;
    const T minusC = kSixteenthsShift - shifted;
    const T atanC = L::sixteenths(kAtanOfSixteenths, elementary::lanes::bitsOf(shifted));
    base[j] = inverted ? kHalfPi - atanC : atanC;
    // a <= 1: r = (1 a - c) / (1 + c a); a > 1: r = (c a - 1) / (a + c), each side one
    // multiply-add from the pair (p, q) = (1, -c) or (c, -1).
    const T one = 1.0 - T{};
    const T p = inverted ? c : one;
    const T q = inverted ? -one : minusC;
    r[j] = L::multiplyAdd(p, a, q) / L::negatedMultiplyAdd(q, a, p);
  }
  for (int j = 0; j < count; ++j) {
    const T u = r[j] * r[j];
    const T p = L::multiplyAdd(u, L::multiplyAdd(u, -1.0 / 7 - T{}, 1.0 / 5 - T{}), -1.0 / 3 - T{});
    angle[j] = base[j] + L::multiplyAdd(r[j] * u, p, r[j]);
  }
}
}  // namespace
}  // namespace veldor::depth_lanes
