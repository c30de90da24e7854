#include "consolidation/error_function.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace veldor::consolidation {
namespace {

// Published values (Abramowitz & Stegun, table 7.1 and its asymptotic entries), confirmed in
// 30-digit arithmetic.
TEST(ComplementaryErrorFunction, MatchesPublishedValues) {
  struct Case {
    double x;
    double erfc;
  };
  const Case cases[] = {
      {0.0, 1.0},
      {0.1, 0.887537083981715101595},
      {0.5, 0.479500122186953462317},
      {1.0, 0.157299207050285130659},
      {2.0, 0.00467773498104726583793},
      {5.0, 1.53745979442803485019e-12},
      {10.0, 2.08848758376254475700e-45},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(complementaryErrorFunction(c.x), c.erfc, 1e-15 * c.erfc) << c.x;
    EXPECT_NEAR(complementaryErrorFunction(-c.x), 2.0 - c.erfc, 1e-15) << c.x;
    EXPECT_NEAR(errorFunction(c.x), 1.0 - c.erfc, 1e-15) << c.x;
  }
}

// The platform's erfc and erf (an independent implementation, not used by the engine) over a
// fine grid through both branches: within 1e-15 relative.
TEST(ComplementaryErrorFunction, AgreesWithThePlatformToDoublePrecision) {
  for (double x = -3.0; x < 26.0; x += 0.00731) {
    const double expected = std::erfc(x);
    EXPECT_NEAR(complementaryErrorFunction(x), expected, 1e-15 * expected) << x;
  }
  for (double x = 0.001; x < 6.0; x += 0.00731) {
    EXPECT_NEAR(errorFunction(x), std::erf(x), 1e-15 * std::erf(x)) << x;
    EXPECT_EQ(errorFunction(-x), -errorFunction(x)) << x;
  }
}

// ierfc(x) = exp(-x^2)/sqrt(pi) - x erfc(x); at 2: 0.000978022714951495253 (30 digits).
TEST(ComplementaryErrorFunction, IntegratedFormMatchesItsDefinition) {
  EXPECT_NEAR(integratedComplementaryError(0.0), 0.564189583547756286948, 1e-16);
  // 1 - x F(x) gives up log2(2x^2) = 3 bits at 2.
  EXPECT_NEAR(integratedComplementaryError(2.0), 0.000978022714951495253, 2e-15 * 0.000978);
  for (double x = 0.05; x < 3.0; x += 0.05) {
    const double expected = std::exp(-x * x) / std::sqrt(kPi) - x * std::erfc(x);
    EXPECT_NEAR(integratedComplementaryError(x), expected, 1e-13 * expected) << x;
  }
}

TEST(ComplementaryErrorFunction, SpecialArguments) {
  const double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(complementaryErrorFunction(30.0), 0.0);
  EXPECT_EQ(complementaryErrorFunction(infinity), 0.0);
  EXPECT_EQ(complementaryErrorFunction(-infinity), 2.0);
  EXPECT_EQ(errorFunction(infinity), 1.0);
  EXPECT_TRUE(std::isnan(complementaryErrorFunction(std::nan(""))));
  EXPECT_TRUE(std::isnan(errorFunction(std::nan(""))));
  EXPECT_EQ(integratedComplementaryError(infinity), 0.0);
  EXPECT_EQ(gaussian(1e200), 0.0);
  EXPECT_EQ(gaussian(-infinity), 0.0);
  EXPECT_EQ(gaussian(0.0), 1.0);
}

}  // namespace
}  // namespace veldor::consolidation
