#include "distortion/limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "expect_value.h"

namespace veldor::distortion {
namespace {

double criterion(std::string_view source, Measure measure, double limit) {
  for (const Criterion& c : publishedCriteria()) {
    if (c.source == source && c.measure == measure && c.limit == limit) return c.limit;
  }
  ADD_FAILURE() << source << " has no limit " << limit;
  return 1.0;
}

// The hand-worked wall of docs/distortion.md: spans 1/400 and 13/6000. Both pass Skempton and
// MacDonald's 1/300 for cracking and fail Bjerrum's 1/500, the steeper first; a third span at
// 1/400 too ranks after the first (equal values by place); a missing value is passed over.
TEST(Limits, PlacesOverALimitWorstFirst) {
  const std::vector<double> spans{13.0 / 6000.0, 1.0 / 400.0, std::nan(""), 1.0 / 400.0};
  const double cracking =
      criterion("Skempton and MacDonald (1956)", Measure::kAngularDistortion, 1.0 / 300.0);
  EXPECT_TRUE(expectValue(placesOver(spans, cracking)).empty());
  const auto over = expectValue(
      placesOver(spans, criterion("Bjerrum (1963)", Measure::kAngularDistortion, 1.0 / 500.0)));
  ASSERT_EQ(over.size(), 3u);
  EXPECT_EQ(over[0].place, 1u);
  EXPECT_EQ(over[1].place, 3u);
  EXPECT_EQ(over[2].place, 0u);
  EXPECT_EQ(over[2].value, 13.0 / 6000.0);

  // A relative deflection of 14/12000 fails both of Burland and Wroth's sagging limits.
  const std::vector<double> deflection{14.0 / 12000.0};
  for (double limit : {1.0 / 2500.0, 1.0 / 1250.0}) {
    const double value = criterion("Burland and Wroth (1974)", Measure::kSaggingDeflection, limit);
    EXPECT_EQ(expectValue(placesOver(deflection, value)).size(), 1u);
  }
}

TEST(Limits, LimitsNotAboveZeroOrNotFiniteAreNamed) {
  const std::vector<double> values{0.001};
  for (double limit : {0.0, -0.002, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(issueField(placesOver(values, limit)), "limit") << limit;
  }
}

}  // namespace
}  // namespace veldor::distortion
