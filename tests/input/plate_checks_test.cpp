#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "input/problem_checks.h"
#include "support/clay_over_sand.h"

namespace {

using namespace veldor;

// Clay over sand with times asked and one plate at point 1 that fits the clay's rate and
// compressibility to four readings, every value valid.
Problem problemWithPlate() {
  Problem problem = veldor::testing::clayOverSand(1e5, 10.0f);
  problem.time.times = {1.0, 10.0};
  PlateInput plate;
  plate.id = "SP-1";
  plate.readings = {{0.5, 20.0}, {1.0, 30.0}, {2.0, 41.0}, {4.0, 50.0}};
  plate.fitCurve = 1;
  plate.fitRate = 1;
  plate.fitCompressibility = 1;
  problem.plates.push_back(plate);
  return problem;
}

TEST(PlateChecks, ValidPlateHasNoIssue) { EXPECT_TRUE(checkProblem(problemWithPlate()).empty()); }

TEST(PlateChecks, EachFaultNamesThePlateAndKey) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(Problem&)> change;
    const char* field;
  };
  const std::vector<Case> cases = {
      {"no time asked", [](Problem& p) { p.time.times.clear(); }, "readings"},
      {"a point the problem lacks", [](Problem& p) { p.plates[0].point = 2; }, "point"},
      {"one reading", [](Problem& p) { p.plates[0].readings.resize(1); }, "readings"},
      {"fewer readings than the fit needs", [](Problem& p) { p.plates[0].readings.resize(2); },
       "readings"},
      {"times not increasing", [](Problem& p) { p.plates[0].readings[2].time = 1.0; },
       "readings/2/0"},
      {"a negative time", [](Problem& p) { p.plates[0].readings[0].time = -0.5; }, "readings/0/0"},
      {"a settlement that is no number",
       [&](Problem& p) { p.plates[0].readings[1].settlement = nan; }, "readings/1/1"},
      {"a negative start time", [](Problem& p) { p.plates[0].asaokaStartTime = -1.0; },
       "asaoka_start_time"},
      {"a negative interval", [](Problem& p) { p.plates[0].asaokaInterval = -1.0; },
       "asaoka_interval"},
      {"a fit of a soil the problem lacks", [](Problem& p) { p.plates[0].fitCurve = 3; },
       "fit_curve"},
      {"a fit of a free-draining soil", [](Problem& p) { p.plates[0].fitCurve = 2; }, "fit_curve"},
      {"a fit without a soil", [](Problem& p) { p.plates[0].fitCurve = 0; }, "fit_curve"},
      {"a soil with nothing to fit",
       [](Problem& p) {
         p.plates[0].fitRate = 0;
         p.plates[0].fitCompressibility = 0;
       },
       "fit_curve"},
      {"a flag of 2", [](Problem& p) { p.plates[0].fitRate = 2; }, "fit_rate"},
      {"an identifier too long", [](Problem& p) { p.plates[0].id = "SETTLEMENT-PLATE-1"; }, "id"},
  };
  for (const Case& c : cases) {
    Problem problem = problemWithPlate();
    c.change(problem);
    const std::vector<Issue> issues = checkProblem(problem);
    ASSERT_EQ(issues.size(), 1u) << c.what;
    EXPECT_EQ(issues[0].status, 15) << c.what;
    EXPECT_EQ(issues[0].kind, ItemKind::kPlate) << c.what;
    EXPECT_EQ(issues[0].index, 1) << c.what;
    EXPECT_EQ(issues[0].field, c.field) << c.what;
  }
}

}  // namespace
