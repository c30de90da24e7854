#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <iostream>
#include <numbers>
#include <random>
#include <vector>

#include "elementary/elementary.h"
#include "elementary/quad_reference.h"

// The double-precision sine and two-argument arctangent against quadruple precision, on
// random arguments across their domains and on edge arguments. The sample size is 10^6 per
// check; VELDOR_ELEMENTARY_SAMPLES sets another (10^8 takes 3 to 10 minutes per check).
namespace veldor::testing {
namespace {

namespace elementary = veldor::elementary;

std::uint64_t sampleCount() {
  const char* text = std::getenv("VELDOR_ELEMENTARY_SAMPLES");
  return text != nullptr ? std::strtoull(text, nullptr, 10) : 1000000;
}

struct Tally {
  std::uint64_t checked = 0;
  std::uint64_t notCorrectlyRounded = 0;
  std::uint64_t undecidable = 0;  // the exact value within 2^-106 of a midpoint
  std::uint64_t precisePath = 0;  // the fast evaluation could not round
  double worstUlps = 0;
  double worstArgument[2] = {0, 0};
  double hardestDistance = 1;  // the closest approach to a midpoint, relative
  double hardestArgument[2] = {0, 0};

  void add(double result, Quad exact, double a, double b = 0) {
    ++checked;
    const double ulps = ulpsFrom(result, exact);
    if (ulps > worstUlps) {
      worstUlps = ulps;
      worstArgument[0] = a;
      worstArgument[1] = b;
    }
    if (!doubleRoundingIsClear(exact, static_cast<Quad>(0x1p-106))) {
      ++undecidable;
    } else if (result != static_cast<double>(exact)) {
      ++notCorrectlyRounded;
    }
    // Distance of the exact value from the midpoint nearest to it, relative.
    const double nearest = static_cast<double>(exact);
    const double other =
        exact > nearest ? std::nextafter(nearest, 1e308) : std::nextafter(nearest, -1e308);
    const Quad midpoint = (static_cast<Quad>(nearest) + other) / 2;
    const double distance = static_cast<double>(fabsq((exact - midpoint) / exact));
    if (std::fabs(nearest) >= 0x1p-1022 && distance < hardestDistance) {
      hardestDistance = distance;
      hardestArgument[0] = a;
      hardestArgument[1] = b;
    }
  }

  void report(const char* name) const {
    std::cout << std::setprecision(17) << name << ": " << checked << " arguments, "
              << notCorrectlyRounded << " not correctly rounded, " << undecidable
              << " undecidable, " << precisePath << " through the precise path; worst error "
              << worstUlps << " ulps at (" << worstArgument[0] << ", " << worstArgument[1]
              << "); hardest case 2^" << std::log2(hardestDistance) << " from a midpoint at ("
              << hardestArgument[0] << ", " << hardestArgument[1] << ")\n";
    EXPECT_EQ(notCorrectlyRounded, 0u) << name;
    EXPECT_LT(worstUlps, 1.0) << name;
  }
};

// A random double uniform in [low, high].
double uniform(std::mt19937_64& random, double low, double high) {
  return low + (high - low) * (static_cast<double>(random() >> 11) * 0x1p-53);
}

// A random double whose binary exponent is uniform in [lowExponent, highExponent).
double logUniform(std::mt19937_64& random, int lowExponent, int highExponent) {
  const int exponent = lowExponent + static_cast<int>(random() % (highExponent - lowExponent));
  return std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52, exponent);
}

void checkSine(Tally& tally, double x) {
  if (!elementary::kernels::sineFast(x).decided) ++tally.precisePath;
  tally.add(elementary::sin(x), sinq(x), x);
}

void checkAtan2(Tally& tally, double y, double x) {
  if (elementary::kernels::atan2InKernelDomain(y, x) &&
      !elementary::kernels::atan2Fast(y, x).decided) {
    ++tally.precisePath;
  }
  tally.add(elementary::atan2(y, x), atan2q(y, x), y, x);
}

// The arguments of the elliptic quadrature: i pi/24 and the step's multiples for random
// amplitudes, the ends of the range, both sides of pi/4, where the reduction turns, and the
// hardest case met in 10^8 random arguments (2^-85 from a midpoint).
TEST(DoubleFunctions, SineOfQuadratureAbscissaeIsCorrectlyRounded) {
  Tally tally;
  constexpr double halfPi = 1.5707963267948966;
  for (int i = 0; i <= 12; ++i) checkSine(tally, i * (halfPi / 12));
  for (double x : {0.0, 0x1p-1074, 0x1p-27, 0x1p-26, halfPi, std::nextafter(halfPi, 0.0),
                   std::numbers::pi / 4, std::nextafter(std::numbers::pi / 4, 0.0),
                   std::nextafter(std::numbers::pi / 4, 1.0), 0.0097027847234815775}) {
    checkSine(tally, x);
  }
  std::mt19937_64 random(20261212);
  const std::uint64_t samples = sampleCount();
  for (std::uint64_t n = 0; n < samples; ++n) {
    const double step = uniform(random, 0.0, halfPi) / 12;
    checkSine(tally, static_cast<double>(random() % 13) * step);
  }
  tally.report("sin on [0, pi/2]");
}

TEST(DoubleFunctions, SineOverItsDomainIsCorrectlyRounded) {
  Tally tally;
  checkSine(tally, 3.780879036928706);  // 2^-80 from a midpoint, the hardest of 10^7
  std::mt19937_64 random(7);
  const std::uint64_t samples = sampleCount();
  for (std::uint64_t n = 0; n < samples; ++n) {
    const double x = logUniform(random, -30, 19);
    checkSine(tally, random() % 2 == 0 ? x : -x);
  }
  tally.report("sin on [-2^19, 2^19]");
}

// CircleInfluence asks for the arcsine of s in (0, 1] as atan2(s, sqrt(1 - s^2)).
TEST(DoubleFunctions, Atan2OfCircleAmplitudesIsCorrectlyRounded) {
  Tally tally;
  // The last is the hardest case of 10^8 random ones, 2^-80 from a midpoint.
  for (double sine :
       {1.0, std::nextafter(1.0, 0.0), 0.5, 0x1p-1074, 0x1p-30, 0.88028270952704157}) {
    checkAtan2(tally, sine, std::sqrt(1.0 - sine * sine));
  }
  std::mt19937_64 random(42);
  const std::uint64_t samples = sampleCount();
  for (std::uint64_t n = 0; n < samples; ++n) {
    const double sine = n % 4 == 0 ? logUniform(random, -60, 0) : uniform(random, 0.0, 1.0);
    if (sine > 0.0) checkAtan2(tally, sine, std::sqrt(1.0 - sine * sine));
  }
  tally.report("atan2(s, sqrt(1 - s^2))");
}

TEST(DoubleFunctions, Atan2OverItsDomainIsCorrectlyRounded) {
  Tally tally;
  checkAtan2(tally, 6.0339212008266059e+182, -2.3898594397688249e+185);  // the hardest of 10^7
  std::mt19937_64 random(99);
  const std::uint64_t samples = sampleCount();
  for (std::uint64_t n = 0; n < samples; ++n) {
    const int centre = static_cast<int>(random() % 1960) - 980;
    const double y = logUniform(random, centre - 40, centre + 40);
    const double x = logUniform(random, centre - 40, centre + 40);
    checkAtan2(tally, random() % 2 == 0 ? y : -y, random() % 2 == 0 ? x : -x);
  }
  tally.report("atan2 over its domain");
}

}  // namespace
}  // namespace veldor::testing
