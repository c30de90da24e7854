#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "input/problem_checks.h"
#include "support/clay_over_sand.h"

namespace {

using namespace veldor;

// Clay over sand with a load and times asked, every time value valid.
Problem timedProblem() {
  Problem problem = veldor::testing::clayOverSand(1e5, 10.0f);
  problem.time.times = {1.0, 10.0};
  DrainInput drain;
  drain.spacing = 1.5;
  drain.diameter = 0.05;
  problem.drains.push_back(drain);
  return problem;
}

TEST(TimeChecks, ValidTimeDataHasNoIssue) { EXPECT_TRUE(checkProblem(timedProblem()).empty()); }

// Values next to the faults above that the time pass runs with.
TEST(TimeChecks, NeighboursOfTheFaultsHaveNoIssue) {
  const std::vector<std::pair<const char*, std::function<void(Problem&)>>> cases = {
      // 0.5 m of sand is one sublayer: the clay drains into it.
      {"both faces closed over 0.5 m of free-draining sand",
       [](Problem& p) {
         p.layers[1].depthToBottom = 10.5f;
         p.time.topDrainage = kClosedFace;
       }},
      {"both faces closed with no time asked",
       [](Problem& p) {
         p.layers.pop_back();
         p.time.topDrainage = kClosedFace;
         p.time.times.clear();
       }},
      {"the top closed and the base open over the clay alone",
       [](Problem& p) {
         p.layers.pop_back();
         p.time.topDrainage = kClosedFace;
         p.time.baseDrainage = kOpenFace;
       }},
      // 30 x 0.05 = 1.5 m, inside the 1.69 m cell.
      {"a smear zone inside the drain's cell", [](Problem& p) { p.drains[0].smearRatio = 30.0; }},
      {"a discharge capacity through 10 m of clay",
       [](Problem& p) { p.drains[0].dischargeCapacity = 100.0; }},
      {"rigid footings of one timing",
       [](Problem& p) {
         p.areas[0].rigid = 1;
         p.areas[0].constructionPeriod = 2.0;
         p.areas.push_back(p.areas[0]);
         p.areas[1].x = 30.0f;
       }},
      {"rigid footings of different timings with no time asked",
       [](Problem& p) {
         p.areas[0].rigid = 1;
         p.areas.push_back(p.areas[0]);
         p.areas[1].applied = 5.0;
         p.time.times.clear();
       }},
  };
  for (const auto& [what, change] : cases) {
    Problem problem = timedProblem();
    change(problem);
    EXPECT_TRUE(checkProblem(problem).empty()) << what;
  }
}

TEST(TimeChecks, EachFaultNamesItsItemAndKey) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(Problem&)> change;
    ItemKind kind;
    std::int32_t index;
    const char* field;
  };
  const std::vector<Case> cases = {
      {"cv below 0", [](Problem& p) { p.curves[0].consolidationCoefficient = -1.0; },
       ItemKind::kCurve, 1, "consolidation_coefficient"},
      {"no cv nor permeability with times asked",
       [](Problem& p) { p.curves[0].consolidationCoefficient = 0.0; }, ItemKind::kCurve, 1,
       "consolidation_coefficient"},
      {"cv NaN", [&](Problem& p) { p.curves[0].consolidationCoefficient = nan; }, ItemKind::kCurve,
       1, "consolidation_coefficient"},
      {"times not increasing",
       [](Problem& p) {
         p.time.times = {2.0, 1.0};
       },
       ItemKind::kTime, 0, "times/1"},
      {"a repeated time",
       [](Problem& p) {
         p.time.times = {1.0, 1.0};
       },
       ItemKind::kTime, 0, "times/1"},
      {"a negative time", [](Problem& p) { p.time.times = {-1.0}; }, ItemKind::kTime, 0, "times/0"},
      {"too many isochrones",
       [](Problem& p) {
         for (int k = 1; k <= 101; ++k) p.time.isochroneTimes.push_back(k);
       },
       ItemKind::kTime, 0, "isochrone_times"},
      {"a degree of 1",
       [](Problem& p) {
         p.time.degrees = {0.5, 1.0};
       },
       ItemKind::kTime, 0, "degrees/1"},
      {"a series from 0", [](Problem& p) { p.time.timeCount = 10; }, ItemKind::kTime, 0,
       "first_time"},
      {"a series ending before it starts",
       [](Problem& p) {
         p.time.timeCount = 10;
         p.time.firstTime = 5.0;
         p.time.lastTime = 1.0;
       },
       ItemKind::kTime, 0, "last_time"},
      {"an unknown drainage", [](Problem& p) { p.time.baseDrainage = 3; }, ItemKind::kTime, 0,
       "base_drainage"},
      {"a stage before time zero", [](Problem& p) { p.areas[0].applied = -1.0; }, ItemKind::kArea,
       1, "applied"},
      {"a removal before the load is in place",
       [](Problem& p) {
         p.areas[0].applied = 1.0;
         p.areas[0].constructionPeriod = 2.0;
         p.areas[0].removed = 2.5;
       },
       ItemKind::kArea, 1, "removed"},
      {"a negative construction period", [](Problem& p) { p.areas[0].constructionPeriod = -1.0; },
       ItemKind::kArea, 1, "construction_period"},
      {"a spacing smaller than the drain", [](Problem& p) { p.drains[0].spacing = 0.04; },
       ItemKind::kDrain, 1, "spacing"},
      {"drains in a free-draining layer", [](Problem& p) { p.drains[0].lastLayer = 2; },
       ItemKind::kDrain, 1, "last_layer"},
      {"drains in a layer the profile lacks", [](Problem& p) { p.drains[0].firstLayer = 3; },
       ItemKind::kDrain, 1, "first_layer"},
      {"a smear ratio below 1", [](Problem& p) { p.drains[0].smearRatio = 0.5; }, ItemKind::kDrain,
       1, "smear_ratio"},
      {"secondary compression of a sand",
       [](Problem& p) {
         p.curves[1].secondaryForm = kStrainSecondary;
         p.curves[1].secondaryIndex = 0.01;
       },
       ItemKind::kCurve, 2, "secondary_compression"},
      {"the void-ratio form without a void ratio",
       [](Problem& p) {
         p.curves[0].secondaryForm = kVoidRatioSecondary;
         p.curves[0].secondaryIndex = 0.01;
       },
       ItemKind::kCurve, 1, "void_ratio"},
      // Both faces closed and nothing free-draining: the clay's water has nowhere to go.
      {"both faces closed over the clay alone",
       [](Problem& p) {
         p.layers.pop_back();
         p.time.topDrainage = kClosedFace;
       },
       ItemKind::kTime, 0, "base_drainage"},
      {"both faces closed over clay and a consolidating sand",
       [](Problem& p) {
         p.curves[1].freeDraining = 0;
         p.curves[1].consolidationCoefficient = 50.0;
         p.time.topDrainage = kClosedFace;
       },
       ItemKind::kTime, 0, "base_drainage"},
      // 0.4 m of sand makes no 0.5 m sublayer, so the profile holds no free-draining layer.
      {"both faces closed, the sand too thin for a sublayer",
       [](Problem& p) {
         p.layers[1].depthToBottom = 10.4f;
         p.time.topDrainage = kClosedFace;
       },
       ItemKind::kTime, 0, "base_drainage"},
      // Square pattern: d_e = 1.128 x 1.5 = 1.69 m; a smear zone of 40 x 0.05 = 2 m fills it.
      {"a smear zone wider than the drain's cell",
       [](Problem& p) { p.drains[0].smearRatio = 40.0; }, ItemKind::kDrain, 1, "smear_ratio"},
      // A well resistance needs a drain length; layer 1 from depth 0 to 0 has none.
      {"a discharge capacity through a layer of no thickness",
       [](Problem& p) {
         p.drains[0].dischargeCapacity = 100.0;
         p.layers[0].depthToBottom = 0.0f;
       },
       ItemKind::kDrain, 1, "discharge_capacity"},
      {"rigid footings that start at different times",
       [](Problem& p) {
         p.areas[0].rigid = 1;
         p.areas.push_back(p.areas[0]);
         p.areas[1].x = 30.0f;
         p.areas[1].applied = 5.0;
       },
       ItemKind::kArea, 2, "applied"},
      {"rigid footings built over different periods",
       [](Problem& p) {
         p.areas[0].rigid = 1;
         p.areas.push_back(p.areas[0]);
         p.areas[1].constructionPeriod = 2.0;
       },
       ItemKind::kArea, 2, "construction_period"},
  };
  for (const Case& c : cases) {
    Problem problem = timedProblem();
    c.change(problem);
    const std::vector<Issue> issues = checkProblem(problem);
    ASSERT_EQ(issues.size(), 1u) << c.what;
    EXPECT_EQ(issues[0].status, 15) << c.what;
    EXPECT_EQ(issues[0].kind, c.kind) << c.what;
    EXPECT_EQ(issues[0].index, c.index) << c.what;
    EXPECT_EQ(issues[0].field, c.field) << c.what;
  }
}

}  // namespace
