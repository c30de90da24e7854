#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "input/problem_checks.h"
#include "support/clay_over_sand.h"

namespace {

using namespace veldor;

// Clay over sand with five points, (0, 0), (6, 0), (12, 0), (12, 6) and (0, 6), and a pair,
// a line and a footprint on them, every value valid.
Problem problemWithChecks() {
  Problem problem = veldor::testing::clayOverSand(1e5, 10.0f);
  problem.points = {{1, 0.0f, 0.0f, 1},
                    {2, 6.0f, 0.0f, 1},
                    {3, 12.0f, 0.0f, 1},
                    {4, 12.0f, 6.0f, 1},
                    {5, 0.0f, 6.0f, 1}};
  DistortionRequest& request = problem.distortion;
  request.limits.angularDistortion.criterion = "bjerrum_1963_cracking";
  request.limits.relativeDeflection.value = 1.0 / 2500.0;
  request.pairs.push_back({"C1-C2", {1, 2}, "tower", {}});
  request.lines.push_back({"wall A", {1, 2, 3}, {}});
  request.footprints.push_back({"tower", {1, 3, 4, 5}, {}});
  return problem;
}

TEST(DistortionChecks, ValidChecksHaveNoIssue) {
  EXPECT_TRUE(checkProblem(problemWithChecks()).empty());
}

TEST(DistortionChecks, EachFaultNamesItsKey) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(DistortionRequest&)> change;
    const char* field;
  };
  const std::vector<Case> cases = {
      {"a point the problem lacks", [](auto& r) { r.pairs[0].points[1] = 6; },
       "distortion/pairs/0/points/1"},
      {"point 0", [](auto& r) { r.lines[0].points[0] = 0; }, "distortion/lines/0/points/0"},
      {"a point named twice",
       [](auto& r) {
         r.lines[0].points = {1, 2, 1};
       },
       "distortion/lines/0/points/2"},
      {"two points at one place", [](auto& r) { r.footprints[0].points = {1, 3, 4, 5, 2, 2}; },
       "distortion/footprints/0/points/5"},
      {"a pair of three points",
       [](auto& r) {
         r.pairs[0].points = {1, 2, 3};
       },
       "distortion/pairs/0/points"},
      {"a line of one point", [](auto& r) { r.lines[0].points = {1}; },
       "distortion/lines/0/points"},
      {"a footprint of two points",
       [](auto& r) {
         r.footprints[0].points = {1, 3};
       },
       "distortion/footprints/0/points"},
      {"a footprint on one line",
       [](auto& r) {
         r.footprints[0].points = {1, 2, 3};
       },
       "distortion/footprints/0/points"},
      {"a tilt of no footprint", [](auto& r) { r.pairs[0].tiltOf = "tower B"; },
       "distortion/pairs/0/tilt_of"},
      {"a zero limit", [](auto& r) { r.limits.relativeDeflection.value = 0.0; },
       "distortion/limits/relative_deflection"},
      {"a negative limit", [](auto& r) { r.lines[0].limits.angularDistortion.value = -0.002; },
       "distortion/lines/0/limits/angular_distortion"},
      {"a limit that is no number", [&](auto& r) { r.limits.hoggingDeflection.value = nan; },
       "distortion/limits/hogging_deflection"},
      {"an unknown criterion",
       [](auto& r) { r.limits.angularDistortion.criterion = "bjerrum_1964_cracking"; },
       "distortion/limits/angular_distortion/criterion"},
      {"a criterion of another measure",
       [](auto& r) { r.limits.angularDistortion.criterion = "burland_wroth_1974_cracking_lh1"; },
       "distortion/limits/angular_distortion/criterion"},
      {"both a value and a criterion", [](auto& r) { r.limits.angularDistortion.value = 0.002; },
       "distortion/limits/angular_distortion"},
      {"a deflection limit on a pair",
       [](auto& r) { r.pairs[0].limits.relativeDeflection.value = 0.001; },
       "distortion/pairs/0/limits/relative_deflection"},
      {"an identifier too long", [](auto& r) { r.lines[0].id = "WALL ALONG GRID A"; },
       "distortion/lines/0/id"},
      {"an empty identifier", [](auto& r) { r.pairs[0].id = ""; }, "distortion/pairs/0/id"},
      {"a repeated identifier",
       [](auto& r) {
         r.pairs.push_back({"C1-C2", {2, 3}, "", {}});
       },
       "distortion/pairs/1/id"},
  };
  for (const Case& c : cases) {
    Problem problem = problemWithChecks();
    c.change(problem.distortion);
    const std::vector<Issue> issues = checkProblem(problem);
    ASSERT_EQ(issues.size(), 1u) << c.what;
    EXPECT_EQ(issues[0].status, 15) << c.what;
    EXPECT_EQ(issues[0].kind, ItemKind::kProblem) << c.what;
    EXPECT_EQ(issues[0].field, c.field) << c.what;
    EXPECT_FALSE(issues[0].message.empty()) << c.what;
  }
}

}  // namespace
