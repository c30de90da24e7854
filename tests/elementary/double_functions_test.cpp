#include "elementary/double_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

// The double logarithms, exponential and power at values known exactly or as published
// constants (std::numbers holds each correctly rounded), and their identities. Their accuracy
// over the soil models' ranges is checked against quadruple precision in accuracy/.
namespace veldor::testing {
namespace {

namespace elementary = veldor::elementary;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(DoubleElementary, PublishedConstants) {
  EXPECT_EQ(elementary::naturalLog(2.0), std::numbers::ln2);
  EXPECT_EQ(elementary::naturalLog(10.0), std::numbers::ln10);
  EXPECT_EQ(elementary::exponential(1.0), std::numbers::e);
  EXPECT_EQ(elementary::power(2.0, 0.5), std::numbers::sqrt2);
  EXPECT_EQ(elementary::power(3.0, 0.5), std::numbers::sqrt3);
  EXPECT_EQ(elementary::log10(std::numbers::e), std::numbers::log10e);
}

TEST(DoubleElementary, ExactValues) {
  EXPECT_EQ(elementary::naturalLog(1.0), 0.0);
  EXPECT_EQ(elementary::log10(1.0), 0.0);
  EXPECT_EQ(elementary::exponential(0.0), 1.0);
  EXPECT_EQ(elementary::exponential(-0.0), 1.0);
  // Every power of ten a double holds exactly (10^22 is the last).
  double tenfold = 1.0;
  for (int k = 0; k <= 22; ++k, tenfold *= 10.0) {
    EXPECT_EQ(elementary::log10(tenfold), k) << k;
    EXPECT_EQ(elementary::power(10.0, k), tenfold) << k;
  }
  for (int k = -1074; k <= 1023; ++k) {
    const double twoToK = std::ldexp(1.0, k);
    EXPECT_EQ(elementary::power(2.0, k), twoToK) << k;
  }
  EXPECT_EQ(elementary::power(4.0, 0.5), 2.0);
  EXPECT_EQ(elementary::power(4.0, -1.5), 0.125);
  EXPECT_EQ(elementary::power(27.0, 2.0), 729.0);
}

// power(x, 0) = 1 and power(x, 1) = x across the whole positive range, subnormals included.
TEST(DoubleElementary, PowerIdentities) {
  for (double x = 0x1p-1074; x < kInfinity; x = x * 1.7 + 0x1p-1074) {
    EXPECT_EQ(elementary::power(x, 0.0), 1.0) << x;
    EXPECT_EQ(elementary::power(x, 1.0), x) << x;
  }
  EXPECT_EQ(elementary::power(1.0, kInfinity), 1.0);
  EXPECT_EQ(elementary::power(1.0, kNaN), 1.0);
}

TEST(DoubleElementary, SpecialArguments) {
  EXPECT_EQ(elementary::naturalLog(0.0), -kInfinity);
  EXPECT_EQ(elementary::naturalLog(-0.0), -kInfinity);
  EXPECT_EQ(elementary::naturalLog(kInfinity), kInfinity);
  EXPECT_TRUE(std::isnan(elementary::naturalLog(-1.0)));
  EXPECT_TRUE(std::isnan(elementary::naturalLog(-kInfinity)));
  EXPECT_TRUE(std::isnan(elementary::naturalLog(kNaN)));
  EXPECT_EQ(elementary::log10(0.0), -kInfinity);
  EXPECT_TRUE(std::isnan(elementary::log10(-1e-300)));

  EXPECT_EQ(elementary::exponential(kInfinity), kInfinity);
  EXPECT_EQ(elementary::exponential(-kInfinity), 0.0);
  EXPECT_EQ(elementary::exponential(710.0), kInfinity);
  EXPECT_EQ(elementary::exponential(-746.0), 0.0);
  EXPECT_TRUE(std::isnan(elementary::exponential(kNaN)));
  // The smallest subnormal from -1074 ln 2 = -744.44007192138126...
  EXPECT_EQ(elementary::exponential(-744.440071921381262), 0x1p-1074);

  EXPECT_EQ(elementary::power(kInfinity, 2.0), kInfinity);
  EXPECT_EQ(elementary::power(kInfinity, -2.0), 0.0);
  EXPECT_EQ(elementary::power(10.0, 400.0), kInfinity);
  EXPECT_EQ(elementary::power(10.0, -400.0), 0.0);
  EXPECT_EQ(elementary::power(1e300, 1e300), kInfinity);
  EXPECT_EQ(elementary::power(1e-300, 1e300), 0.0);
  for (double x : {0.0, -0.0, -2.0, kNaN, -kInfinity})
    EXPECT_TRUE(std::isnan(elementary::power(x, 0.5))) << x;
  EXPECT_TRUE(std::isnan(elementary::power(2.0, kNaN)));
}

}  // namespace
}  // namespace veldor::testing
