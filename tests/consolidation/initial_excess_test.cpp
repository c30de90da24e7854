#include "consolidation/initial_excess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "consolidation/consolidation_checks.h"

namespace veldor::consolidation {
namespace {

struct Refusal {
  const char* name;
  std::vector<double> depths;
  std::vector<double> values;
  Drainage drainage;
  const char* field;
  const char* value;
};

TEST(InitialExcess, RefusesBadProfilesNamingTheValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Refusal cases[] = {
      {"one point", {1.0}, {5.0}, Drainage::kTop, "depths", "1"},
      {"values missing", {1.0, 2.0, 3.0}, {5.0, 5.0}, Drainage::kTop, "values", "2"},
      {"NaN depth", {1.0, nan}, {5.0, 5.0}, Drainage::kTop, "depths/2", "NaN"},
      {"infinite value",
       {1.0, 2.0},
       {5.0, -std::numeric_limits<double>::infinity()},
       Drainage::kBase,
       "values/2",
       "-Infinity"},
      {"depths out of order",
       {1.0, 3.0, 2.0, 4.0},
       {5.0, 5.0, 5.0, 5.0},
       Drainage::kTop,
       "depths/3",
       "2"},
      {"thickness beyond the doubles",
       {-1e308, 1e308},
       {5.0, 5.0},
       Drainage::kTop,
       "depths/2",
       "1e+308"},
      {"repeated depth", {1.0, 1.0}, {5.0, 5.0}, Drainage::kTop, "depths/2", "1"},
      {"piece too thin", {0.0, 0.00005, 1.0}, {5.0, 5.0, 5.0}, Drainage::kTop, "depths/2", "5e-05"},
      {"mixed signs", {0.0, 1.0, 2.0}, {5.0, -1.0, 2.0}, Drainage::kTopAndBase, "values/2", "-1"},
      {"all zero", {0.0, 1.0}, {0.0, 0.0}, Drainage::kTop, "values/1", "0"},
      {"unknown drainage", {0.0, 1.0}, {1.0, 1.0}, static_cast<Drainage>(4), "drainage", "4"},
  };
  for (const Refusal& c : cases) {
    const auto made = InitialExcess::make(3, c.depths, c.values, c.drainage);
    ASSERT_TRUE(std::holds_alternative<Issue>(made)) << c.name;
    const Issue& issue = std::get<Issue>(made);
    EXPECT_EQ(issue.status, 15) << c.name;
    EXPECT_EQ(issue.item(), "layer 3") << c.name;
    EXPECT_EQ(issue.field, c.field) << c.name;
    EXPECT_EQ(issue.value, c.value) << c.name;
    EXPECT_FALSE(issue.message.empty()) << c.name;
  }
}

// Unloading (all values negative) and zeros within a loaded layer are accepted.
TEST(InitialExcess, HoldsTheLayerFromItsDrainedFace) {
  const std::vector<double> depths{2.0, 4.0, 6.0};
  const std::vector<double> values{0.0, -30.0, -10.0};
  const auto base =
      std::get<InitialExcess>(InitialExcess::make(1, depths, values, Drainage::kBase));
  EXPECT_EQ(base.positions(), (std::vector<double>{0.0, 0.5, 1.0}));
  EXPECT_EQ(base.values(), (std::vector<double>{-10.0, -30.0, 0.0}));
  EXPECT_EQ(base.integral(), -17.5);  // 0.5 (-10 - 30)/2 + 0.5 (-30 + 0)/2
  EXPECT_EQ(base.drainagePath(), 4.0);
  EXPECT_EQ(base.positionOf(5.0), 0.25);
  EXPECT_EQ(base.valueAt(0.25), -20.0);
  const auto both =
      std::get<InitialExcess>(InitialExcess::make(1, depths, values, Drainage::kTopAndBase));
  EXPECT_EQ(both.drainagePath(), 2.0);
  EXPECT_EQ(both.timeFactorScale(), 4.0);
  EXPECT_EQ(both.positionOf(5.0), 0.75);
  EXPECT_TRUE(std::isnan(both.positionOf(6.5)));
}

TEST(ConsolidationChecks, NameTheArgumentOutOfRange) {
  const auto excess = std::get<InitialExcess>(InitialExcess::make(
      2, std::vector<double>{0.0, 4.0}, std::vector<double>{1.0, 1.0}, Drainage::kTop));
  EXPECT_FALSE(checkTimeFactor(2, "time_factor", 0.0));
  EXPECT_FALSE(checkTimeFactor(2, "time_factor", std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(checkDegree(2, "degree", 0.0));
  EXPECT_FALSE(checkDepth(2, "depth", 4.0, excess));
  struct Case {
    std::optional<Issue> issue;
    const char* field;
    const char* value;
  };
  const Case cases[] = {
      {checkTimeFactor(2, "time_factor", -0.5), "time_factor", "-0.5"},
      {checkTimeFactor(2, "construction_time_factor", std::nan("")), "construction_time_factor",
       "NaN"},
      {checkDegree(2, "degree", 1.0), "degree", "1"},
      {checkDegree(2, "degree", -0.25), "degree", "-0.25"},
      {checkDepth(2, "depth", 4.5, excess), "depth", "4.5"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.issue) << c.field;
    EXPECT_EQ(c.issue->status, 15);
    EXPECT_EQ(c.issue->item(), "layer 2");
    EXPECT_EQ(c.issue->field, c.field);
    EXPECT_EQ(c.issue->value, c.value);
  }
}

}  // namespace
}  // namespace veldor::consolidation
