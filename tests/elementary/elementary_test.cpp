#include "elementary/elementary.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace veldor::testing {
namespace {

namespace elementary = veldor::elementary;

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr double kDoubleInfinity = std::numeric_limits<double>::infinity();

// The same value, signed zeros told apart, any NaN equal to any NaN.
::testing::AssertionResult sameBits(double actual, double expected) {
  if (std::isnan(actual) && std::isnan(expected)) return ::testing::AssertionSuccess();
  if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << std::hexfloat << actual << " is not " << expected;
}

// The double-double steps of sin and atan2 need every double operation rounded to double
// once; x87 extended precision (32-bit x86 without SSE2 arithmetic) rounds twice and changes
// their last bits.
TEST(ElementaryArithmetic, RoundsEachOperationToItsType) {
  EXPECT_EQ(FLT_EVAL_METHOD, 0) << "build 32-bit x86 with -msse2 -mfpmath=sse";
  volatile double big = 0x1p53;
  volatile double one = 1.0;
  EXPECT_EQ(big + one - big, 0.0);  // 2^53 + 1 rounds to 2^53 in double
}

struct FloatCase {
  float argument;
  float expected;
};

// Expected values: the float nearest the exact value (pi/2, pi/4 and log10(2) rounded by
// hand from their decimal expansions; exact powers of ten), and two arguments whose value in
// double lies so near a midpoint between floats that rounding it would give the wrong
// neighbour (the right one found in quadruple precision).
TEST(ElementaryAtan, SpecialAndKnownValues) {
  const float halfPi = 1.57079637f;      // 0x3fc90fdb, pi/2 = 1.5707963267...
  const float quarterPi = 0.785398185f;  // 0x3f490fdb
  const FloatCase cases[] = {
      {0.0f, 0.0f},
      {-0.0f, -0.0f},
      {1.0f, quarterPi},
      {-1.0f, -quarterPi},
      {kInfinity, halfPi},
      {-kInfinity, -halfPi},
      {std::numeric_limits<float>::max(), halfPi},
      {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::denorm_min()},
      {0x1p-13f, 0x1p-13f},
      {0x1.1ad646p-4f, 0x1.1a6386p-4f},
      {-0x1.1ad646p-4f, -0x1.1a6386p-4f},
  };
  for (const FloatCase& c : cases) {
    EXPECT_TRUE(sameBits(elementary::atan(c.argument), c.expected)) << c.argument;
  }
  EXPECT_TRUE(std::isnan(elementary::atan(std::numeric_limits<float>::quiet_NaN())));
}

TEST(ElementaryAtan, IsOddAndIncreasing) {
  float previous = elementary::atan(0.0f);
  for (float x = 1e-6f; x < 1e7f; x *= 1.01f) {
    const float value = elementary::atan(x);
    EXPECT_EQ(elementary::atan(-x), -value) << x;
    EXPECT_GE(value, previous) << x;
    previous = value;
  }
}

TEST(ElementaryLog10, SpecialAndKnownValues) {
  const FloatCase cases[] = {
      {0.0f, -kInfinity},
      {-0.0f, -kInfinity},
      {kInfinity, kInfinity},
      // log10(2) = 0.3010299956640, between the floats 0.3010299802 and 0.3010300100
      // (0x1.344136p-2), 1.43e-8 from the latter.
      {2.0f, 0x1.344136p-2f},
      {0.5f, -0x1.344136p-2f},
      {0x1.fddcf4p-98f, -0x1.d33a46p+4f},
  };
  for (const FloatCase& c : cases) {
    EXPECT_TRUE(sameBits(elementary::log10(c.argument), c.expected)) << c.argument;
  }
  float power = 1.0f;
  for (int k = 0; k <= 10; ++k, power *= 10.0f) {
    EXPECT_EQ(elementary::log10(power), static_cast<float>(k)) << power;
  }
  for (float x : {-1.0f, -kInfinity, -std::numeric_limits<float>::denorm_min(),
                  std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_TRUE(std::isnan(elementary::log10(x))) << x;
  }
}

TEST(ElementarySin, SpecialAndKnownValues) {
  struct Case {
    double argument;
    double expected;
  };
  // sin(pi - d) = sin(d) for the double pi, d = 1.2246467991473532e-16 its distance from pi;
  // sin of the double nearest pi/6 (a little below it) rounds just below 0.5.
  const Case cases[] = {
      {0.0, 0.0},
      {-0.0, -0.0},
      {0x1p-1074, 0x1p-1074},
      {std::numbers::pi / 2, 1.0},
      {-std::numbers::pi / 2, -1.0},
      {std::numbers::pi, 1.2246467991473532e-16},
      {std::numbers::pi / 6, 0.49999999999999994},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(sameBits(elementary::sin(c.argument), c.expected)) << c.argument;
  }
  for (double x : {kDoubleInfinity, -kDoubleInfinity, std::numeric_limits<double>::quiet_NaN(),
                   0x1p20, -1e300}) {
    EXPECT_TRUE(std::isnan(elementary::sin(x))) << x;
  }
}

TEST(ElementarySin, IsOdd) {
  for (double x = 1e-9; x < 5e5; x *= 1.37) {
    EXPECT_EQ(elementary::sin(-x), -elementary::sin(x)) << x;
  }
}

// The special cases of C's atan2, and exact multiples of pi/4 rounded to double.
TEST(ElementaryAtan2, SpecialAndKnownValues) {
  constexpr double pi = std::numbers::pi;
  constexpr double inf = kDoubleInfinity;
  struct Case {
    double y;
    double x;
    double expected;
  };
  const Case cases[] = {
      {0.0, 0.0, 0.0},
      {-0.0, 0.0, -0.0},
      {0.0, -0.0, pi},
      {-0.0, -0.0, -pi},
      {0.0, -1.0, pi},
      {-0.0, -1.0, -pi},
      {0.0, 1.0, 0.0},
      {-0.0, 1.0, -0.0},
      {1.0, 0.0, pi / 2},
      {-1.0, -0.0, -pi / 2},
      {inf, inf, pi / 4},
      {-inf, inf, -pi / 4},
      {inf, -inf, 2.356194490192345},
      {-inf, -inf, -2.356194490192345},
      {1.0, inf, 0.0},
      {-1.0, inf, -0.0},
      {1.0, -inf, pi},
      {-1.0, -inf, -pi},
      {inf, 1.0, pi / 2},
      {-inf, -1.0, -pi / 2},
      {1.0, 1.0, pi / 4},
      {1.0, -1.0, 2.356194490192345},
      {1e300, 1e-300, pi / 2},
      {1e-300, 1e300, 0.0},
      {-1e-300, -1e300, -pi},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(sameBits(elementary::atan2(c.y, c.x), c.expected)) << c.y << ", " << c.x;
  }
  EXPECT_TRUE(std::isnan(elementary::atan2(std::numeric_limits<double>::quiet_NaN(), 1.0)));
  EXPECT_TRUE(std::isnan(elementary::atan2(1.0, std::numeric_limits<double>::quiet_NaN())));
}

// Scaling both arguments by a power of two leaves the angle unchanged, also where the
// scalar function rescales arguments beyond the kernel's range.
TEST(ElementaryAtan2, DependsOnlyOnTheDirection) {
  for (double scale : {0x1p-1000, 0x1p-520, 0x1p-300, 0x1p300, 0x1p520, 0x1p1000}) {
    for (double y : {3.0, -0.75, 1e-5}) {
      EXPECT_EQ(elementary::atan2(y * scale, 4.0 * scale), elementary::atan2(y, 4.0));
      EXPECT_EQ(elementary::atan2(4.0 * scale, -y * scale), elementary::atan2(4.0, -y));
    }
  }
}

#if defined(__GNUC__) && (defined(__SSE2__) || defined(__ARM_NEON))
// Two lanes (SSE2): wider vectors pass by value only with AVX enabled.
typedef double DoubleLanes __attribute__((vector_size(16)));

// Vector lanes give the scalar functions' bits (the callers' contract: lanes whose float
// rounding is undecided go to the scalar function).
TEST(ElementaryKernels, VectorLanesMatchTheScalarFunctions) {
  const float floats[] = {0.1f, 0x1.1ad646p-4f, 1e-20f, 3e8f, 0.41421356f, 7.0f, 0.0f, -2.5f};
  for (int start = 0; start < 8; start += 2) {
    const DoubleLanes x = {floats[start], floats[start + 1]};
    const DoubleLanes atanLanes = elementary::kernels::atanOfFloat(x);
    const DoubleLanes logLanes = elementary::kernels::log10OfFloat(x);
    const auto atanUndecided = elementary::kernels::nearFloatMidpoint(atanLanes);
    const auto logUndecided = elementary::kernels::nearFloatMidpoint(logLanes);
    for (int lane = 0; lane < 2; ++lane) {
      const float argument = floats[start + lane];
      if (!atanUndecided[lane]) {
        EXPECT_TRUE(sameBits(static_cast<float>(atanLanes[lane]), elementary::atan(argument)));
      }
      if (!logUndecided[lane]) {
        EXPECT_TRUE(sameBits(static_cast<float>(logLanes[lane]), elementary::log10(argument)));
      }
    }
    if (start == 0) {
      EXPECT_NE(atanUndecided[1], 0) << "0x1.1ad646p-4 needs the precise path";
    }
  }
  // Fast lanes where they are decided, the precise kernels elsewhere.
  const double angles[] = {0.0, 0.3, 1.2, 1.5707963267948966, 0.7853981633974483, 1e-9};
  const double cosines[] = {1.0, 0.95, 0.25, 0.0, 0.5, 1e-300};
  for (int start = 0; start < 6; start += 2) {
    const DoubleLanes x = {angles[start], angles[start + 1]};
    const DoubleLanes c = {cosines[start], cosines[start + 1]};
    const auto sines = elementary::kernels::sineFast(x);
    const DoubleLanes preciseSines = elementary::kernels::sinePrecise(x);
    const auto arcs = elementary::kernels::atan2Fast(sines.value, c);
    const DoubleLanes preciseArcs = elementary::kernels::atan2Precise(sines.value, c);
    for (int lane = 0; lane < 2; ++lane) {
      const double sine = elementary::sin(x[lane]);
      EXPECT_TRUE(sameBits(sines.decided[lane] ? sines.value[lane] : preciseSines[lane], sine));
      const double arc = elementary::atan2(sine, c[lane]);
      EXPECT_TRUE(sameBits(arcs.decided[lane] ? arcs.value[lane] : preciseArcs[lane], arc));
      EXPECT_TRUE(sameBits(preciseSines[lane], sine));
      EXPECT_TRUE(sameBits(preciseArcs[lane], arc));
    }
  }
}
#endif

}  // namespace
}  // namespace veldor::testing
