#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "input/classic_writer.h"

namespace {

using namespace veldor;

// A classic problem: one layer on a slope curve, a point and an area.
Problem classicProblem() {
  Problem problem;
  problem.layers.push_back({1, 10.0f, 120.0f, 1, 1.0f});
  CurveInput curve;
  curve.number = 1;
  curve.slopePercent = 5.0f;
  problem.curves.push_back(curve);
  problem.points.push_back({1, 0.0f, 0.0f, 1});
  AreaInput area;
  area.id = "A";
  area.xLength = 10.0f;
  area.yLength = 10.0f;
  area.load = 2.0f;
  problem.areas.push_back(area);
  return problem;
}

// The input text has no record for time: written without it, a problem would lose its stages,
// drains, plates and consolidation data, so each is refused, naming its item and key.
TEST(ClassicWriterTime, RefusesEveryValueOfTime) {
  ASSERT_TRUE(std::holds_alternative<std::string>(writeClassicText(classicProblem())));
  struct Case {
    std::function<void(Problem&)> change;
    ItemKind kind;
    const char* field;
  };
  const std::vector<Case> cases = {
      {[](Problem& p) { p.time.times = {1.0}; }, ItemKind::kTime, "unit"},
      {[](Problem& p) { p.time.baseDrainage = kOpenFace; }, ItemKind::kTime, "unit"},
      {[](Problem& p) { p.drains.emplace_back(); }, ItemKind::kDrain, "pattern"},
      {[](Problem& p) { p.plates.emplace_back(); }, ItemKind::kPlate, "id"},
      {[](Problem& p) { p.curves[0].consolidationCoefficient = 2.0; }, ItemKind::kCurve,
       "consolidation_coefficient"},
      {[](Problem& p) { p.curves[0].freeDraining = 1; }, ItemKind::kCurve, "free_draining"},
      {[](Problem& p) { p.curves[0].secondaryIndex = 0.01; }, ItemKind::kCurve,
       "secondary_compression"},
      {[](Problem& p) { p.areas[0].removed = 5.0; }, ItemKind::kArea, "applied"},
  };
  for (const Case& c : cases) {
    Problem problem = classicProblem();
    c.change(problem);
    const auto written = writeClassicText(problem);
    ASSERT_TRUE(std::holds_alternative<Issue>(written)) << c.field;
    EXPECT_EQ(std::get<Issue>(written).kind, c.kind) << c.field;
    EXPECT_EQ(std::get<Issue>(written).field, c.field);
  }
}

}  // namespace
