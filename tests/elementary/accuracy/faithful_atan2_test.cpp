#include "elementary/faithful_atan2.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <numbers>
#include <random>

#include "elementary/quad_reference.h"

// The faithful two-argument arctangent against quadruple precision (atan2q), and its lanes
// against its scalar evaluation bit for bit.
namespace veldor::testing {
namespace {

using elementary::kernels::faithfulAtan2;

typedef double Doubles2 __attribute__((vector_size(16)));

double uniform(std::mt19937_64& random, double low, double high) {
  return low + (high - low) * (static_cast<double>(random() >> 11) * 0x1p-53);
}

// The documented bound: 2 units in the last place.
constexpr double kBound = 2.0;

// 10^6 random directions in every quadrant, the magnitudes spread over 2^-600 to 2^600 and
// each argument's sign drawn, plus ratios about 1/2, 1 and the axes, where the reduction and
// the quadrant change.
TEST(FaithfulAtan2, StaysWithinTwoUlpsOfTheExactAngle) {
  std::mt19937_64 random(20261214);
  double worst = 0;
  double worstAt[2] = {0, 0};
  auto check = [&](double y, double x) {
    const double ulps = ulpsFrom(faithfulAtan2(y, x), atan2q(static_cast<Quad>(y), x));
    if (ulps > worst) {
      worst = ulps;
      worstAt[0] = y;
      worstAt[1] = x;
    }
  };
  for (int i = 0; i < 1000000; ++i) {
    const double angle = uniform(random, -3.2, 3.2);
    const double scale = std::ldexp(1.0, static_cast<int>(uniform(random, -600, 600)));
    check(scale * std::sin(angle), scale * std::cos(angle));
  }
  for (const double ratio : {0.5, 1.0, 1e-20, 0.0}) {
    for (int k = -40; k <= 40; ++k) {
      const double t = ratio + k * 0x1p-54;
      if (t < 0) continue;
      for (const double sy : {1.0, -1.0}) {
        for (const double sx : {1.0, -1.0}) {
          check(sy * t, sx * 1.0);
          check(sy * 3.0, sx * 3.0 * t);
        }
      }
    }
  }
  std::cout << "worst error " << worst << " ulps at (" << worstAt[0] << ", " << worstAt[1] << ")\n";
  EXPECT_LT(worst, kBound);
}

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2.0;
constexpr double kQuarterPi = std::numbers::pi / 4.0;

// Signed zeros and the axes give the angles of IEEE atan2, the doubles nearest 0, pi/4,
// pi/2 and pi with their signs.

TEST(FaithfulAtan2, SignedZerosGiveTheUsualAngles) {
  const struct {
    double y, x, expected;
  } cases[] = {{0.0, 0.0, 0.0},       {-0.0, 0.0, -0.0},      {0.0, -0.0, kPi},
               {-0.0, -0.0, -kPi},    {0.0, -2.0, kPi},       {-0.0, -2.0, -kPi},
               {3.0, 0.0, kHalfPi},   {-3.0, -0.0, -kHalfPi}, {-0.0, 5.0, -0.0},
               {1.0, 1.0, kQuarterPi}};
  for (const auto& c : cases) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(faithfulAtan2(c.y, c.x)),
              std::bit_cast<std::uint64_t>(c.expected))
        << "atan2(" << c.y << ", " << c.x << ")";
  }
}

// Each lane of a vector evaluation holds the scalar evaluation's bits.
TEST(FaithfulAtan2, LanesGiveTheScalarBits) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 100000; ++i) {
    Doubles2 y;
    Doubles2 x;
    for (int lane = 0; lane < 2; ++lane) {
      const double angle = uniform(random, -3.2, 3.2);
      const double scale = std::ldexp(1.0, static_cast<int>(uniform(random, -60, 60)));
      y[lane] = lane == 1 && i % 4 == 0 ? 0.0 : scale * std::sin(angle);
      x[lane] = scale * std::cos(angle);
    }
    const Doubles2 angles = faithfulAtan2(y, x);
    for (int lane = 0; lane < 2; ++lane) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(angles[lane]),
                std::bit_cast<std::uint64_t>(faithfulAtan2(y[lane], x[lane])))
          << "atan2(" << y[lane] << ", " << x[lane] << ")";
    }
  }
}

}  // namespace
}  // namespace veldor::testing
