// The checks of the problem against the time pass's own guards on the same values: a check
// names a fault exactly when the pass would stop on it, and with the same item and field, so
// that validation tells in advance what the run would stop with.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "consolidation/radial_drains.h"
#include "input/problem_checks.h"
#include "input/problem_loader.h"
#include "settlement/soil_profile.h"
#include "support/clay_over_sand.h"
#include "time_settlement/drain_rates.h"
#include "time_settlement/drainage_stacks.h"

namespace {

using namespace veldor;

// Clay (layer 1, 0 to 10 m) over free-draining sand (layer 2) over clay (layer 3, 2 m more),
// times asked, both faces closed: the sand alone drains the clays.
Problem sandBetweenClays(float sandThickness) {
  Problem problem;
  problem.unitSystem = kSiAbsolute;
  problem.layers.push_back({1, 10.0f, 18.0f, 1, 1.0f});
  problem.layers.push_back({2, 10.0f + sandThickness, 20.0f, 2, 1.0f});
  problem.layers.push_back({3, 12.0f + sandThickness, 18.0f, 1, 1.0f});
  problem.curves = {veldor::testing::linearClay(), veldor::testing::drainingSand(1e5)};
  problem.time.times = {1.0};
  problem.time.topDrainage = kClosedFace;
  problem.time.baseDrainage = kClosedFace;
  return problem;
}

ProblemData profiled(const Problem& problem) {
  ProblemData data;
  loadProblem(problem, data);
  EXPECT_FALSE(buildSoilProfile(data, kMostSublayers));
  return data;
}

std::optional<Issue> checked(const Problem& problem) {
  const std::vector<Issue> issues = checkProblem(problem);
  EXPECT_LE(issues.size(), 1u);
  if (issues.empty()) return std::nullopt;
  return issues.front();
}

// The same item and field; the same words too when both are made by one function.
void expectSame(const std::optional<Issue>& check, const Issue* guard, const std::string& what,
                bool sameWords) {
  ASSERT_EQ(check.has_value(), guard != nullptr) << what;
  if (!guard) return;
  EXPECT_EQ(check->kind, guard->kind) << what;
  EXPECT_EQ(check->index, guard->index) << what;
  EXPECT_EQ(check->field, guard->field) << what;
  if (sameWords) {
    EXPECT_EQ(check->message, guard->message) << what;
  }
}

// A sand of less than 0.5 m makes no sublayer (twice its whole metres, one more from a half),
// so the profile the pass sees holds clay alone; from 0.5 m on it drains both clays.
TEST(TimeChecksGuard, NoFaceToDrainThroughAsTheProfileHasIt) {
  for (const float sand : {0.0f, 0.3f, 0.49f, 0.5f, 0.99f, 1.0f, 4.0f}) {
    const Problem problem = sandBetweenClays(sand);
    const ProblemData data = profiled(problem);
    const auto drainage = consolidation::profileDrainage(data);
    const std::string what = "sand " + std::to_string(sand);
    expectSame(checked(problem), std::get_if<Issue>(&drainage), what, true);
    EXPECT_EQ(std::holds_alternative<Issue>(drainage), sand < 0.5f) << what;
  }
  // A free-draining top layer leaves only the faces below it; with it too thin the clay
  // beneath starts at the closed ground surface.
  for (const float top : {0.4f, 0.5f}) {
    Problem problem = sandBetweenClays(1.0f);
    problem.layers[1].curveIndex = 1;
    problem.layers[0] = {1, top, 20.0f, 2, 1.0f};
    const ProblemData data = profiled(problem);
    const auto drainage = consolidation::profileDrainage(data);
    expectSame(checked(problem), std::get_if<Issue>(&drainage), "top sand " + std::to_string(top),
               true);
  }
}

// The smear zone's diameter against the cell's on both sides of where they are equal, for
// both patterns, and the well resistance's drain length through layers with and without
// depth: the check and the pass's unit cell decide alike.
TEST(TimeChecksGuard, DrainsAsTheUnitCellTakesThem) {
  for (const std::int32_t pattern : {kSquarePattern, kTriangularPattern}) {
    Problem problem = sandBetweenClays(1.0f);
    problem.time.topDrainage = kOpenFace;
    DrainInput drain;
    drain.pattern = pattern;
    drain.spacing = 1.5;
    drain.diameter = 0.05;
    const double filling = consolidation::influenceDiameter(
                               static_cast<consolidation::DrainPattern>(pattern), drain.spacing) /
                           drain.diameter;
    for (const double smear : {std::nextafter(filling, 0.0), filling, std::nextafter(filling, 99.0),
                               1.0, 20.0, 1.01 * filling}) {
      drain.smearRatio = smear;
      problem.drains = {drain};
      const auto laid = consolidation::drainLayouts(profiled(problem));
      const std::optional<Issue> check = checked(problem);
      expectSame(check, std::get_if<Issue>(&laid), "smear " + std::to_string(smear), false);
      // Away from the boundary the answer is plain: 20 x 0.05 = 1 m is well inside the cell.
      if (smear <= 20.0) {
        EXPECT_FALSE(check);
      }
      if (smear > 1.001 * filling) {
        EXPECT_TRUE(check);
      }
    }
  }
  for (const float clay : {0.0f, 10.0f}) {
    Problem problem = sandBetweenClays(1.0f);
    problem.time.topDrainage = kOpenFace;
    problem.layers[0].depthToBottom = clay;
    DrainInput drain;
    drain.spacing = 1.5;
    drain.diameter = 0.05;
    drain.dischargeCapacity = 100.0;
    problem.drains = {drain};
    const auto laid = consolidation::drainLayouts(profiled(problem));
    const Issue* guard = std::get_if<Issue>(&laid);
    const std::optional<Issue> check = checked(problem);
    ASSERT_EQ(check.has_value(), guard != nullptr) << clay;
    EXPECT_EQ(check.has_value(), clay == 0.0f);
    if (check) {
      EXPECT_EQ(check->kind, guard->kind);  // the guard's field is the drain length
    }
  }
}

}  // namespace
