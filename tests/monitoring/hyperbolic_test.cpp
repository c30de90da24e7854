#include "monitoring/hyperbolic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace veldor::monitoring {
namespace {

HyperbolicEstimate estimate(const std::vector<Reading>& readings,
                            const HyperbolicOptions& options = {}) {
  auto result = estimateByHyperbola(readings, options);
  if (auto* issue = std::get_if<Issue>(&result)) {
    ADD_FAILURE() << issue->field << ": " << issue->message;
    return {};
  }
  return std::get<HyperbolicEstimate>(result);
}

// The six readings of the Asaoka example from t0 = 0, S0 = 0. By hand, x = t and y = t/S:
// (10, 1/4), (20, 4/13), (30, 5/13), (40, 40/87), (50, 25/46); mean x 30, Sxx = 1000,
// Sxy = 192245/26013, so b = Sxy/Sxx = 38449/5202600 and a = mean y - 30 b = 21773/130065;
// S_inf = 1/b = 5202600/38449 = 135.3117116...; r^2 = 0.99624479 (Syy = 185487244/3383380845).
// At t = 25 the curve gives 25/(a + 25 b) = 70.9905602.
TEST(Hyperbolic, SixReadingsByHand) {
  const std::vector<Reading> readings{{0, 0}, {10, 40}, {20, 65}, {30, 78}, {40, 87}, {50, 92}};
  const HyperbolicEstimate result = estimate(readings);
  EXPECT_EQ(result.startTime, 0.0);
  EXPECT_EQ(result.startSettlement, 0.0);
  EXPECT_NEAR(result.slope, 38449.0 / 5202600.0, 1e-17);
  EXPECT_NEAR(result.intercept, 21773.0 / 130065.0, 1e-15);
  EXPECT_NEAR(result.finalSettlement, 5202600.0 / 38449.0, 1e-12);
  const double syy = 185487244.0 / 3383380845.0;
  const double sxy = 192245.0 / 26013.0;
  EXPECT_NEAR(result.determination, sxy * sxy / (1000.0 * syy), 1e-14);
  EXPECT_NEAR(result.settlementAt(25.0), 70.99056024495877, 1e-12);
}

// Readings on an exact hyperbola from t0 = 3: S = 10 + x/(0.5 + 0.25 x), x = t - 3, whose
// asymptote is 10 + 1/0.25 = 14. S0 = 10 is interpolated between the readings (1, 8) and
// (5, 12) (x = 2 gives 10 + 2/1); the readings before t0 take no part in the line.
TEST(Hyperbolic, RecoversAnExactHyperbola) {
  const double a = 0.5;
  const double b = 0.25;
  std::vector<Reading> readings{{0, 5}, {1, 8}};
  for (double x = 2.0; x <= 200.0; x *= 1.6) readings.push_back({3.0 + x, 10.0 + x / (a + b * x)});
  EXPECT_EQ(readings[2].settlement, 12.0);
  HyperbolicOptions options;
  options.startTime = 3.0;
  const HyperbolicEstimate result = estimate(readings, options);
  EXPECT_EQ(result.startSettlement, 10.0);
  EXPECT_NEAR(result.intercept, a, 1e-13);
  EXPECT_NEAR(result.slope, b, 1e-15);
  EXPECT_NEAR(result.finalSettlement, 14.0, 1e-13);
  EXPECT_NEAR(result.determination, 1.0, 1e-14);
  for (std::size_t i = 2; i < readings.size(); ++i) {
    EXPECT_NEAR(result.settlementAt(readings[i].time), readings[i].settlement, 1e-13);
  }
}

TEST(Hyperbolic, ErrorsNameTheValue) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<Reading> readings;
    std::optional<double> start;
    std::string field;
  };
  const Case cases[] = {
      {"no readings", {}, {}, "readings"},
      {"a time not a number", {{0, 0}, {kNaN, 1}, {2, 2}}, {}, "readings/2/time"},
      {"times decreasing", {{0, 0}, {2, 1}, {1, 2}, {3, 3}}, {}, "readings/3/time"},
      {"start after the last reading", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 4.0, "start time"},
      {"two readings after the start", {{0, 0}, {1, 4}, {2, 6}, {3, 7}}, 1.0, "start time"},
      {"a settlement back to S0", {{0, 1}, {1, 4}, {2, 1}, {3, 7}}, {}, "readings/3/settlement"},
      // S = t: (t - t0)/(S - S0) = 1 throughout, b = 0: no final settlement.
      {"settling steadily", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {}, "slope"},
      // S = t^2: the ratio 1/t falls, b < 0.
      {"accelerating", {{0, 0}, {1, 1}, {2, 4}, {3, 9}}, {}, "slope"},
      // The ratio 0.1 x - 0.5 (0.5, 1.5, 2.5 at x = 10, 20, 30): a = -0.5.
      {"negative intercept", {{0, 0}, {10, 20}, {20, 40.0 / 3.0}, {30, 12}}, {}, "intercept"},
  };
  for (const Case& c : cases) {
    HyperbolicOptions options;
    options.startTime = c.start;
    const auto result = estimateByHyperbola(c.readings, options);
    ASSERT_TRUE(std::holds_alternative<Issue>(result)) << c.what;
    const Issue& issue = std::get<Issue>(result);
    EXPECT_EQ(issue.status, 15) << c.what;
    EXPECT_EQ(issue.item(), "problem") << c.what;
    EXPECT_EQ(issue.field, c.field) << c.what;
    EXPECT_FALSE(issue.message.empty()) << c.what;
  }
}

}  // namespace
}  // namespace veldor::monitoring
