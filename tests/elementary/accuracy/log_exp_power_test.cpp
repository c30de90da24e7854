#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <iostream>
#include <random>

#include "elementary/double_functions.h"
#include "elementary/quad_reference.h"

// The double logarithms, exponential and power of the soil models against quadruple precision:
// fixed arguments at the ends and turns of each reduction, then a few thousand from a seeded
// generator over the ranges the models use. Each result lies within 1 ulp and is the correctly
// rounded one wherever the exact value is not within 2^-85 of a midpoint.
namespace veldor::testing {
namespace {

namespace elementary = veldor::elementary;

constexpr int kSamples = 4000;

struct Accuracy {
  const char* name;
  int checked = 0;
  int notCorrectlyRounded = 0;
  double worstUlps = 0;
  double worstArgument[2] = {0, 0};

  void add(double result, Quad exact, double a, double b = 0) {
    ++checked;
    const double ulps = ulpsFrom(result, exact);
    if (ulps > worstUlps) {
      worstUlps = ulps;
      worstArgument[0] = a;
      worstArgument[1] = b;
    }
    if (doubleRoundingIsClear(exact, static_cast<Quad>(0x1p-85)) &&
        result != static_cast<double>(exact))
      ++notCorrectlyRounded;
  }

  ~Accuracy() {
    std::cout << std::setprecision(17) << name << ": " << checked << " arguments, worst "
              << worstUlps << " ulps at (" << worstArgument[0] << ", " << worstArgument[1] << ")\n";
    EXPECT_LE(worstUlps, 1.0) << name << " at " << worstArgument[0] << ", " << worstArgument[1];
    EXPECT_EQ(notCorrectlyRounded, 0) << name;
  }
};

// A double whose binary exponent is uniform in [lowExponent, highExponent).
double logUniform(std::mt19937_64& random, int lowExponent, int highExponent) {
  const int exponent = lowExponent + static_cast<int>(random() % (highExponent - lowExponent));
  return std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52, exponent);
}

double uniform(std::mt19937_64& random, double low, double high) {
  return low + (high - low) * (static_cast<double>(random() >> 11) * 0x1p-53);
}

// Arguments of the logarithms: 1e-12 to 1e12 (2^-40 to 2^40), next to 1 on both sides,
// both sides of sqrt(2)/2 and sqrt(2) where the reduction turns, and the ends of the doubles.
std::vector<double> logArguments() {
  std::vector<double> arguments = {1e-12,
                                   1e12,
                                   0.1,
                                   std::nextafter(1.0, 0.0),
                                   std::nextafter(1.0, 2.0),
                                   0.70710678118654746,
                                   0.70710678118654757,
                                   1.4142135623730949,
                                   1.4142135623730951,
                                   0x1p-1074,
                                   0x1p-1022,
                                   std::numeric_limits<double>::max()};
  std::mt19937_64 random(1212);
  for (int n = 0; n < kSamples; ++n) arguments.push_back(logUniform(random, -40, 40));
  for (int n = 0; n < kSamples / 4; ++n)
    arguments.push_back(1.0 + uniform(random, -1.0, 1.0) * std::ldexp(1.0, -(n % 50)));
  return arguments;
}

TEST(LogExpPower, NaturalLogarithm) {
  Accuracy accuracy{"naturalLog"};
  for (double x : logArguments()) accuracy.add(elementary::naturalLog(x), logq(x), x);
}

TEST(LogExpPower, DecimalLogarithm) {
  Accuracy accuracy{"log10"};
  for (double x : logArguments()) accuracy.add(elementary::log10(x), log10q(x), x);
}

// -700 to 700, small arguments of either sign, the turns of the reduction at odd multiples of
// ln(2)/2, and the end before overflow.
TEST(LogExpPower, Exponential) {
  Accuracy accuracy{"exponential"};
  std::vector<double> arguments = {
      -700.0,  700.0,   0.34657359027997264, -0.34657359027997264, 1.0397207708399179, 709.78,
      0x1p-60, -0x1p-60};
  std::mt19937_64 random(2026);
  for (int n = 0; n < kSamples; ++n) arguments.push_back(uniform(random, -700.0, 700.0));
  for (int n = 0; n < kSamples / 4; ++n)
    arguments.push_back((n % 2 == 0 ? 1 : -1) * logUniform(random, -60, 0));
  for (double x : arguments) accuracy.add(elementary::exponential(x), expq(x), x);
}

// The results below 2^-1022 carry fewer bits; each is still within one of its units.
TEST(LogExpPower, ExponentialOfSubnormalResults) {
  std::mt19937_64 random(745);
  for (int n = 0; n < kSamples / 4; ++n) {
    const double x = uniform(random, -745.0, -708.4);
    const Quad exact = expq(x);
    const double unit = 0x1p-1074;
    EXPECT_LE(std::fabs(static_cast<double>((elementary::exponential(x) - exact) / unit)), 1.0)
        << x;
  }
}

// (s'/pr)^a of the modulus-number model: ratios 1e-6 to 1e6 with exponents in [0, 1]; then
// x from 1e-12 to 1e12 with exponents in [-3, 3], and large exponents whose results stay
// between 1e-300 and 1e300.
TEST(LogExpPower, Power) {
  Accuracy accuracy{"power"};
  std::mt19937_64 random(5);
  auto check = [&](double x, double y) { accuracy.add(elementary::power(x, y), powq(x, y), x, y); };
  for (int n = 0; n < kSamples; ++n) check(logUniform(random, -20, 20), uniform(random, 0.0, 1.0));
  for (int n = 0; n < kSamples; ++n) check(logUniform(random, -40, 40), uniform(random, -3.0, 3.0));
  for (int n = 0; n < kSamples / 4; ++n) {
    const double x = logUniform(random, -40, 40);
    const double exponentLimit = 690.0 / std::fabs(std::log(x));
    check(x, uniform(random, -exponentLimit, exponentLimit));
  }
  for (double x : {0.5, 2.0, 1e-12, 1e12, std::nextafter(1.0, 0.0), std::nextafter(1.0, 2.0)})
    for (double y : {0.5, -0.5, 0.25, 1.0 / 3.0, 7.5, -2.5}) check(x, y);
}

}  // namespace
}  // namespace veldor::testing
