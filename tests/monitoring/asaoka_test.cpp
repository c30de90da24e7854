#include "monitoring/asaoka.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "terzaghi_readings.h"

namespace veldor::monitoring {
namespace {

constexpr double kPi = 3.14159265358979323846;

AsaokaEstimate estimate(const std::vector<Reading>& readings, const AsaokaOptions& options = {}) {
  auto result = estimateByAsaoka(readings, options);
  if (auto* issue = std::get_if<Issue>(&result)) {
    ADD_FAILURE() << issue->field << ": " << issue->message;
    return {};
  }
  return std::get<AsaokaEstimate>(result);
}

// Six readings 10 apart; the default interval is their spacing, 50/5 = 10. By hand, the pairs
// (S_(i-1), S_i) = (0, 40), (40, 65), (65, 78), (78, 87), (87, 92): means 54 and 72.4,
// Sxx = 4898, Sxy = 2912, Syy = 1733.2, so b1 = 2912/4898 = 1456/2449, b0 = 72.4 - 54 b1 =
// 493418/12245, S_inf = b0/(1 - b1) = 493418/4965 = 99.3792547..., r^2 = 2912^2/(4898 1733.2)
// = 0.998884514, c_v/H^2 = -4 ln(1456/2449)/(10 pi^2) = 0.0210742724.
TEST(Asaoka, SixReadingsByHand) {
  const std::vector<Reading> readings{{0, 0}, {10, 40}, {20, 65}, {30, 78}, {40, 87}, {50, 92}};
  const AsaokaEstimate result = estimate(readings);
  EXPECT_EQ(result.interval, 10.0);
  ASSERT_EQ(result.resampled.size(), 6u);
  for (std::size_t i = 0; i < readings.size(); ++i) {
    EXPECT_EQ(result.resampled[i].time, readings[i].time);
    EXPECT_EQ(result.resampled[i].settlement, readings[i].settlement);
  }
  EXPECT_NEAR(result.slope, 1456.0 / 2449.0, 1e-15);
  EXPECT_NEAR(result.intercept, 493418.0 / 12245.0, 1e-13);
  EXPECT_NEAR(result.finalSettlement, 493418.0 / 4965.0, 1e-12);
  EXPECT_NEAR(result.determination, 2912.0 * 2912.0 / (4898.0 * 1733.2), 1e-15);
  EXPECT_NEAR(result.cvOverDrainagePathSquared,
              -4.0 * std::log(1456.0 / 2449.0) / (10.0 * kPi * kPi), 1e-16);
}

// Uneven readings resampled from a start time of 10 every 10: linear interpolation gives
// S(10) = 20 + (5/10)(50 - 20) = 35, then 60 (a reading), 60 + (10/20)(80 - 60) = 70, 80 and
// 86. By hand, the pairs (35, 60), (60, 70), (70, 80), (80, 86): means 61.25 and 74,
// Sxx = 4475/4, Sxy = 650, so b1 = 104/179, b0 = 74 - 61.25 b1 = 6876/179 and
// S_inf = 6876/75 = 91.68; Syy = 392, r^2 = 650^2/(1118.75 392) = 8450/8771.
TEST(Asaoka, ResamplesFromTheStartTime) {
  const std::vector<Reading> readings{{0, 0}, {5, 20}, {15, 50}, {20, 60}, {40, 80}, {50, 86}};
  AsaokaOptions options;
  options.interval = 10.0;
  options.startTime = 10.0;
  const AsaokaEstimate result = estimate(readings, options);
  const double times[] = {10, 20, 30, 40, 50};
  const double settlements[] = {35, 60, 70, 80, 86};
  ASSERT_EQ(result.resampled.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(result.resampled[i].time, times[i]);
    EXPECT_EQ(result.resampled[i].settlement, settlements[i]);
  }
  EXPECT_NEAR(result.slope, 104.0 / 179.0, 1e-15);
  EXPECT_NEAR(result.intercept, 6876.0 / 179.0, 1e-13);
  EXPECT_NEAR(result.finalSettlement, 91.68, 1e-12);
  EXPECT_NEAR(result.determination, 8450.0 / 8771.0, 1e-15);
  // The default interval from this start: the 4 readings after it span 40.
  options.interval.reset();
  EXPECT_EQ(estimate(readings, options).interval, 10.0);
}

// Late in consolidation one mode remains: S_f - S = S_f (8/pi^2) exp(-(pi^2/4) c_v t/H^2)
// (the next mode is exp(-2 pi^2 Tv) ~ 1e-3 of it from Tv = 0.35), so S_i = b0 + b1 S_(i-1)
// holds with b1 = exp(-(pi^2/4) c_v dt/H^2): the method gives back the S_f and the c_v/H^2
// that made the readings. Layer 4 m thick draining one way, c_v = 2 m^2/year, S_f = 0.3 m:
// c_v/H^2 = 0.125 per year; readings every 0.4 year from Tv = 0.35 to 1.75.
TEST(Asaoka, RecoversTerzaghiSettlementAndRate) {
  const double finalSettlement = 0.3;
  const double rate = 2.0 / 16.0;
  const auto readings = terzaghiReadings(finalSettlement, rate, 2.8, 0.4, 36);
  const AsaokaEstimate result = estimate(readings);
  EXPECT_NEAR(result.finalSettlement, finalSettlement, 1e-3 * finalSettlement);
  EXPECT_NEAR(result.cvOverDrainagePathSquared, rate, 0.01 * rate);
  EXPECT_GT(result.determination, 0.9999);
  // From Tv = 1 on the second mode has gone to 1e-10 of the first.
  AsaokaOptions late;
  late.startTime = 8.0;
  const AsaokaEstimate later = estimate(readings, late);
  EXPECT_NEAR(later.finalSettlement, finalSettlement, 1e-9);
  EXPECT_NEAR(later.cvOverDrainagePathSquared, rate, 1e-8 * rate);
}

TEST(Asaoka, ErrorsNameTheValue) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Reading> good{{0, 0}, {10, 40}, {20, 65}, {30, 78}, {40, 87}, {50, 92}};
  struct Case {
    const char* what;
    std::vector<Reading> readings;
    std::optional<double> interval;
    std::optional<double> start;
    std::string field;
  };
  const Case cases[] = {
      {"one reading", {{0, 1}}, {}, {}, "readings"},
      {"a settlement not a number", {{0, 0}, {1, kNaN}, {2, 3}}, {}, {}, "readings/2/settlement"},
      {"a time repeated", {{0, 0}, {1, 1}, {1, 2}, {2, 3}}, {}, {}, "readings/3/time"},
      {"a time infinite", {{0, 0}, {1, 1}, {HUGE_VAL, 2}}, {}, {}, "readings/3/time"},
      {"start before the readings", good, {}, -1.0, "start time"},
      {"start at the last reading", good, {}, 50.0, "start time"},
      {"interval 0", good, 0.0, {}, "interval"},
      {"interval negative", good, -10.0, {}, "interval"},
      {"interval not a number", good, kNaN, {}, "interval"},
      {"two resampled points", good, 30.0, {}, "interval"},
      {"too many resampled points", good, 1e-300, {}, "interval"},
      {"settlements unchanging", {{0, 5}, {1, 5}, {2, 5}, {3, 5}}, {}, {}, "readings"},
      // Doubling increments: b1 = 2, the settlements run away.
      {"diverging", {{0, 0}, {1, 1}, {2, 3}, {3, 7}, {4, 15}}, {}, {}, "slope"},
      // Swinging back and forth: b1 = -1.
      {"oscillating", {{0, 0}, {1, 10}, {2, 0}, {3, 10}, {4, 0}}, {}, {}, "slope"},
  };
  for (const Case& c : cases) {
    AsaokaOptions options;
    options.interval = c.interval;
    options.startTime = c.start;
    const auto result = estimateByAsaoka(c.readings, options);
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
