#include "elementary/elementary.h"
#include "elementary/round_to_float.h"

namespace veldor::elementary {

namespace {

constexpr dd::Pair<double> kTwoOverLnTen{0.8685889638065036, 2.19663930043353e-17};
constexpr dd::Pair<double> kLog10Two{0.3010299956639812, -2.8037281277851704e-18};

// log10(x) in double-double for the arguments whose double value lies too near a midpoint
// between two floats (all positive and finite: special values never come near one): the reduction
// of log10OfFloat, then atanh(s) by its Taylor series s + s^3/3 + ... to s^41 (|s| <= 0.1716).
float preciseLog10(float x) {
  using namespace kernels::detail;
  const std::int64_t offset = lanes::bitsOf(static_cast<double>(x)) - kHalfSqrtTwoBits;
  const double e = static_cast<double>(offset >> 52);
  const double m = lanes::fromBits<double>((offset & kMantissaMask) + kHalfSqrtTwoBits);
  const double f = m - 1.0;  // exact, and so is f + 2
  const dd::Pair<double> s = dd::divide(dd::Pair<double>{f, 0.0}, dd::Pair<double>{f + 2.0, 0.0});
  const dd::Pair<double> u = dd::multiply(s, s);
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
  const dd::Pair<double> atanhS = dd::add(s, dd::multiply(dd::multiply(s, u), series));
  const dd::Pair<double> logMantissa = dd::multiply(atanhS, kTwoOverLnTen);
  return roundToFloat(dd::add(dd::multiply(kLog10Two, e), logMantissa));
}

}  // namespace

float log10(float x) {
  const double approximation = kernels::log10OfFloat(static_cast<double>(x));
  if (!kernels::nearFloatMidpoint(approximation)) return static_cast<float>(approximation);
  return preciseLog10(x);
}

}  // namespace veldor::elementary
