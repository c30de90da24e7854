#pragma once

#include <cstdint>

#include "elementary/double_double.h"
#include "elementary/float_kernels.h"
#include "elementary/lanes.h"

// The double-double logarithm steps that the float log10 (near a midpoint) and the double
// logarithms share: x = 2^e m with m in [sqrt(2)/2, sqrt(2)), and log m = 2 atanh(s) with
// s = (m - 1)/(m + 1), |s| <= 0.1716.
namespace veldor::elementary::logseries {

struct Reduced {
  double exponent;  // e, an integer
  double mantissa;  // m
};

// x positive, finite and normal.
inline Reduced reduce(double x) {
  using namespace kernels::detail;
  const std::int64_t offset = lanes::bitsOf(x) - kHalfSqrtTwoBits;
  return {static_cast<double>(offset >> 52),
          lanes::fromBits<double>((offset & kMantissaMask) + kHalfSqrtTwoBits)};
}

// atanh(s) by its Taylor series s + s^3/3 + ... to s^41, with u = s^2: the terms beyond
// s^17 in double, the others in double-double.
inline dd::Pair<double> atanh(dd::Pair<double> s, dd::Pair<double> u) {
  double tail = 0.024390243902439025;
  tail = tail * u.hi + 0.02564102564102564;
  tail = tail * u.hi + 0.02702702702702703;
  tail = tail * u.hi + 0.02857142857142857;
  tail = tail * u.hi + 0.030303030303030304;
  tail = tail * u.hi + 0.03225806451612903;
  tail = tail * u.hi + 0.034482758620689655;
  tail = tail * u.hi + 0.037037037037037035;
  tail = tail * u.hi + 0.04;
  tail = tail * u.hi + 0.043478260869565216;
  tail = tail * u.hi + 0.047619047619047616;
  tail = tail * u.hi + 0.05263157894736842;
  dd::Pair<double> series = dd::multiply(u, tail);
  series = dd::add(series, dd::Pair<double>{0.058823529411764705, 8.163404592832033e-19});
  series = dd::multiplyAdd(series, u, {0.06666666666666667, 9.251858538542971e-19});
  series = dd::multiplyAdd(series, u, {0.07692307692307693, -4.270088556250602e-18});
  series = dd::multiplyAdd(series, u, {0.09090909090909091, -2.523234146875356e-18});
  series = dd::multiplyAdd(series, u, {0.1111111111111111, 6.1679056923619804e-18});
  series = dd::multiplyAdd(series, u, {0.14285714285714285, 7.93016446160826e-18});
  series = dd::multiplyAdd(series, u, {0.2, -1.1102230246251566e-17});
  series = dd::multiplyAdd(series, u, {0.3333333333333333, 1.850371707708594e-17});
  return dd::add(s, dd::multiply(dd::multiply(s, u), series));
}

}  // namespace veldor::elementary::logseries
