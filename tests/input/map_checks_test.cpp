#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "input/classic_writer.h"
#include "input/map_layout.h"
#include "input/problem_checks.h"
#include "support/clay_over_sand.h"

namespace {

using namespace veldor;

MapRequest grid(double rotation, std::int32_t nx, std::int32_t ny) {
  MapRequest map;
  map.kind = kMapGrid;
  map.originX = 10.0;
  map.originY = 20.0;
  map.spacingX = 2.0;
  map.spacingY = 3.0;
  map.countX = nx;
  map.countY = ny;
  map.rotation = rotation;
  return map;
}

// Hand positions: node (i, j) at origin + i dx (cos r, sin r) + j dy (-sin r, cos r).
TEST(MapLayoutTest, GridPositionsByHand) {
  // 90 degrees: the grid's x axis along the plan's Y, its y axis along -X, exactly.
  const MapRequest quarterTurn = grid(90.0, 3, 2);
  const MapLayout quarter(quarterTurn);
  ASSERT_EQ(quarter.count(), 6);
  const float byHand90[6][2] = {{10, 20}, {10, 22}, {10, 24}, {7, 20}, {7, 22}, {7, 24}};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(quarter.at(k).x, byHand90[k][0]) << k;
    EXPECT_EQ(quarter.at(k).y, byHand90[k][1]) << k;
  }
  // 450 and -270 degrees are the same quarter turn.
  for (const double turn : {450.0, -270.0}) {
    const MapRequest sameTurn = grid(turn, 3, 2);
    const MapLayout same(sameTurn);
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(same.at(k).x, byHand90[k][0]) << turn;
      EXPECT_EQ(same.at(k).y, byHand90[k][1]) << turn;
    }
  }
  // 30 degrees: cos 30 = sqrt(3)/2, sin 30 = 1/2. Node (1, 1) by hand: x = 10 + 2 (0.8660254)
  // - 3 (0.5) = 10.2320508, y = 20 + 2 (0.5) + 3 (0.8660254) = 23.5980762; node (2, 0):
  // (13.4641016, 22).
  const MapRequest thirtyDegrees = grid(30.0, 3, 2);
  const MapLayout thirty(thirtyDegrees);
  const double c = std::sqrt(3.0) / 2.0;
  EXPECT_FLOAT_EQ(thirty.at(4).x, static_cast<float>(10.0 + 2.0 * c - 1.5));
  EXPECT_FLOAT_EQ(thirty.at(4).y, static_cast<float>(20.0 + 1.0 + 3.0 * c));
  EXPECT_FLOAT_EQ(thirty.at(2).x, static_cast<float>(10.0 + 4.0 * c));
  EXPECT_EQ(thirty.at(2).y, 22.0f);
  EXPECT_EQ(thirty.columns(), 3);
  EXPECT_EQ(thirty.rows(), 2);
}

TEST(MapLayoutTest, ListPointsAreRoundedToFloat) {
  MapRequest map;
  map.kind = kMapList;
  map.points = {{0.1, -2.5}, {1e-3, 7.0}};
  const MapLayout list(map);
  EXPECT_EQ(list.columns(), 2);
  EXPECT_EQ(list.rows(), 1);
  EXPECT_EQ(list.at(0).x, 0.1f);
  EXPECT_EQ(list.at(1).x, 1e-3f);
  EXPECT_EQ(list.at(1).y, 7.0f);
}

Problem problemWithMap() {
  Problem problem = veldor::testing::clayOverSand(1e5, 10.0f);
  MapRequest map = grid(15.0, 1000, 1000);
  map.startLayer = 2;
  map.sections = {{"A-A", {0.0, 0.0}, {10.0, 0.0}}, {"B-B", {0.0, 0.0}, {0.0, 5.0}}};
  problem.map = map;
  return problem;
}

TEST(MapChecks, AMillionPointGridHasNoIssue) {
  EXPECT_TRUE(checkProblem(problemWithMap()).empty());
}

TEST(MapChecks, EachFaultNamesTheMapAndKey) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::function<void(MapRequest&)> change;
    const char* field;
  };
  const auto list = [](MapRequest& m) {
    m.kind = kMapList;
    m.points = {{1.0, 2.0}, {3.0, 4.0}};
  };
  const std::vector<Case> cases = {
      {"no columns", [](MapRequest& m) { m.countX = 0; }, "grid/counts/0"},
      {"negative rows", [](MapRequest& m) { m.countY = -3; }, "grid/counts/1"},
      {"zero spacing", [](MapRequest& m) { m.spacingX = 0.0; }, "grid/spacing/0"},
      {"negative spacing", [](MapRequest& m) { m.spacingY = -1.0; }, "grid/spacing/1"},
      {"spacing no number", [&](MapRequest& m) { m.spacingY = nan; }, "grid/spacing/1"},
      {"origin infinite", [&](MapRequest& m) { m.originY = infinity; }, "grid/origin/1"},
      {"rotation no number", [&](MapRequest& m) { m.rotation = nan; }, "grid/rotation"},
      {"a grid reaching beyond floats", [](MapRequest& m) { m.spacingX = 1e36; }, "grid"},
      // 4097 x 4097 = 16,785,409 points, just above the 16,777,216 a map may have.
      {"too many points",
       [](MapRequest& m) {
         m.countX = 4097;
         m.countY = 4097;
       },
       "grid/counts"},
      {"a layer the problem lacks", [](MapRequest& m) { m.startLayer = 3; }, "start_layer"},
      {"an empty list",
       [](MapRequest& m) {
         m.kind = kMapList;
         m.points.clear();
       },
       "points"},
      {"a list point no number",
       [&](MapRequest& m) {
         list(m);
         m.points[1].y = nan;
       },
       "points/1/1"},
      {"a list point beyond floats",
       [&](MapRequest& m) {
         list(m);
         m.points[0].x = 1e39;
       },
       "points/0/0"},
      {"a kind of neither", [](MapRequest& m) { m.kind = 3; }, "kind"},
      {"a section of one point",
       [](MapRequest& m) {
         m.sections[1].to = {0.0, 0.0};
       },
       "sections/1/to"},
      {"a section end no number", [&](MapRequest& m) { m.sections[0].from.x = nan; },
       "sections/0/from/0"},
      {"a repeated section", [](MapRequest& m) { m.sections[1].id = "A-A"; }, "sections/1/id"},
      {"an empty section name", [](MapRequest& m) { m.sections[0].id.clear(); }, "sections/0/id"},
      {"a section name too long",
       [](MapRequest& m) { m.sections[0].id = "SECTION-ALONG-THE-EAST-WALL"; }, "sections/0/id"},
  };
  for (const Case& c : cases) {
    Problem problem = problemWithMap();
    c.change(*problem.map);
    const std::vector<Issue> issues = checkProblem(problem);
    ASSERT_EQ(issues.size(), 1u) << c.what;
    EXPECT_EQ(issues[0].status, 15) << c.what;
    EXPECT_EQ(issues[0].kind, ItemKind::kMap) << c.what;
    EXPECT_EQ(issues[0].item(), "map") << c.what;
    EXPECT_EQ(issues[0].field, c.field) << c.what;
  }
}

TEST(MapChecks, TooManyPointsNamesTheCountAndTheLimit) {
  Problem problem = problemWithMap();
  problem.map->countX = 4097;
  problem.map->countY = 4097;
  const std::vector<Issue> issues = checkProblem(problem);
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].value, "16785409 points");
  EXPECT_NE(issues[0].message.find("16777216"), std::string::npos);
}

// The input text has no record for a map: a problem with one is refused, naming the map.
TEST(MapChecks, TheInputTextRefusesAMap) {
  Problem problem;
  problem.layers.push_back({1, 10.0f, 120.0f, 1, 1.0f});
  CurveInput curve;
  curve.number = 1;
  curve.slopePercent = 5.0f;
  problem.curves.push_back(curve);
  problem.points.push_back({1, 0.0f, 0.0f, 1});
  ASSERT_TRUE(std::holds_alternative<std::string>(writeClassicText(problem)));
  problem.map = grid(0.0, 2, 2);
  const auto written = writeClassicText(problem);
  ASSERT_TRUE(std::holds_alternative<Issue>(written));
  EXPECT_EQ(std::get<Issue>(written).kind, ItemKind::kMap);
  EXPECT_EQ(std::get<Issue>(written).field, "grid");
}

}  // namespace
