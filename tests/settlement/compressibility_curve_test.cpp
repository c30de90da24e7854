/*
 * Checks the curve lookup against a three-pair curve placed in slot 3 of the classic-capacity
 * store: interpolation in log pressure between pairs, end strains held outside the pairs with the
 * side and its limit named, and a lower pressure of zero. It also checks the eight-line warning
 * block that RunEventLines writes to the report and message outputs, how curveKind follows the
 * pair count, and initialStrain.
 */
#include "settlement/compressibility_curve.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/problem_data.h"
#include "report/run_event_lines.h"
#include "support/classic_capacity.h"
#include "support/string_output.h"

namespace veldor {
namespace {

// Curve 3 of the store: pairs (1 %, 10), (3 %, 1000), (5 %, 10000).
std::unique_ptr<ProblemData> threePairCurve() {
  auto data = veldor::testing::classicCapacityData();
  data->curveCount = 3;
  CompressibilityCurve& curve = data->curves[3];
  curve.pairCount = 3;
  // Entry 0 of each array is a leading zero; the pairs sit at entries 1 to 3, matching pairCount.
  curve.strain = {0.0f, 0.01f, 0.03f, 0.05f};
  curve.pressure = {0.0f, 10.0f, 1000.0f, 10000.0f};
  return data;
}

// Builds the expected block: two empty lines, the frame, the two value lines, curve 3 and the
// advice, then one empty line.
std::vector<std::string> warning(const std::string& pressureLine, const std::string& limitLine) {
  return {"",
          "",
          "*********** WARNING *************",
          pressureLine,
          limitLine,
          " ON THE SOIL COMPRESSIBILITY CURVE NUMBER    3",
          " ADD NEW PRESSURE DATA.",
          ""};
}

TEST(CurveLookup, ReturnsPairStrainsAndInterpolatesInLogPressure) {
  struct Case {
    float pressure;
    float strain;
  };
  // Worked case for 100: log10 gives 1, 3 and 2, so 100 is halfway and the strain is 0.01 + 0.5 x
  // 0.02 = 0.02. 3162.2776 is 10^3.5, halfway between 3 and 4, giving 0.04.
  const Case cases[] = {
      {10.0f, 0.01f},      {1000.0f, 0.03f},
      {10000.0f, 0.05f},   {100.0f, 0.02f},  // halfway in log between 10 and 1000
      {3162.2776f, 0.04f},                   // halfway in log between 1000 and 10000
  };
  auto data = threePairCurve();
  const CurveLookup curves(*data);
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(curves.strainAt(3, c.pressure), c.strain) << c.pressure;
    EXPECT_EQ(curves.locate(3, c.pressure).side, CurveSide::kInside) << c.pressure;
  }
  // Exact equality here: a pressure equal to a pair gives that pair's stored strain with no
  // rounding.
  EXPECT_EQ(curves.strainAt(3, 1000.0f), 0.03f);  // exactly the pair's
}

TEST(CurveLookup, HoldsTheEndStrainsOutsideTheCurveAndNamesTheSide) {
  auto data = threePairCurve();
  const CurveLookup curves(*data);
  // 5 lies below the first pressure 10, so the first strain 0.01 is kept; 20000.5 lies above
  // 10000, so the last strain 0.05 is kept.
  EXPECT_EQ(curves.strainAt(3, 5.0f), 0.01f);
  EXPECT_EQ(curves.locate(3, 5.0f).side, CurveSide::kBelow);
  EXPECT_EQ(curves.limit(3, CurveSide::kBelow), 10.0f);
  EXPECT_EQ(curves.strainAt(3, 20000.5f), 0.05f);
  EXPECT_EQ(curves.locate(3, 20000.5f).side, CurveSide::kAbove);
  EXPECT_EQ(curves.limit(3, CurveSide::kAbove), 10000.0f);
}

TEST(RunWarning, ShowsThePressureAndTheCurveLimitInTheReportAndMessages) {
  testing::CapturedRun run;
  RunEventLines warnings(run.outputs);
  // Fields, as the place lines below show: point, sublayer, curve number, kind, the value, the
  // limit.
  warnings.warning({1, 1, 3, WarningKind::kBelowRange, 5.0f, 10.0f});
  const auto below = warning(" THE CALCULATED STRESS     5.0000",
                             " IS SMALLER THAN THE SMALLEST PRESSURE   10.0000");
  EXPECT_EQ(run.report.lines, below);
  EXPECT_EQ(run.message.lines, below);

  testing::CapturedRun above;
  RunEventLines aboveWarnings(above.outputs);
  aboveWarnings.warning({1, 1, 3, WarningKind::kAboveRange, 20000.5f, 10000.0f});
  // Both values use ten columns with four decimals: "20000.5000" fills all ten and meets
  // "PRESSURE", while 10.0 is padded to "   10.0000".
  const auto expected = warning(" THE CALCULATED STRESS 20000.5000",
                                " IS HIGHER THAN THE LARGEST PRESSURE10000.0000");
  EXPECT_EQ(above.report.lines, expected);
  EXPECT_EQ(above.message.lines, expected);
  // Range warnings reach the report and messages but not the console.
  EXPECT_TRUE(above.console.lines.empty());
}

// The soil warnings in the same frame, naming the sublayer, the point and the curve; the
// values in the columns of the range warnings (F10.4).
TEST(RunWarning, ShowsTheSoilKindsWithTheirPlace) {
  struct Case {
    RunWarning warning;
    std::string stressLine;
    std::string valueLine;
    std::string placeLine;
    std::string advice;
  };
  const Case cases[] = {
      {{2, 3, 2, WarningKind::kPreconsolidationBelowOverburden, 83.95f, 50.0f},
       " THE EFFECTIVE STRESS    83.9500",
       " IS ABOVE THE PRECONSOLIDATION PRESSURE GIVEN   50.0000",
       " AT SUBLAYER    3 BENEATH SETTLEMENT POINT    2, SOIL COMPRESSIBILITY CURVE NUMBER    2",
       " THE SOIL IS TAKEN AS NORMALLY CONSOLIDATED."},
      {{1, 12, 4, WarningKind::kNoEffectiveStress, -1.2f, 0.0f},
       " THE EFFECTIVE STRESS    -1.2000",
       " IS NOT ABOVE 0.0",
       " AT SUBLAYER   12 BENEATH SETTLEMENT POINT    1, SOIL COMPRESSIBILITY CURVE NUMBER    4",
       " CHECK THE WATER TABLE AND THE PIEZOMETRIC LEVELS."},
  };
  for (const Case& c : cases) {
    testing::CapturedRun run;
    RunEventLines warnings(run.outputs);
    warnings.warning(c.warning);
    const std::vector<std::string> expected = {
        "",       "", "*********** WARNING *************", c.stressLine, c.valueLine, c.placeLine,
        c.advice, ""};
    EXPECT_EQ(run.report.lines, expected);
    EXPECT_EQ(run.message.lines, expected);
  }
}

TEST(CurveLookup, TakesTheUpperStrainAboveALowerPressureOfZero) {
  auto data = threePairCurve();
  // With the lower pressure at 0 there is no log to interpolate in: 5.0 takes the upper strain
  // 0.03, and exactly 0 gives that pair's own 0.01.
  data->curves[3].pressure[1] = 0.0f;
  const CurveLookup curves(*data);
  EXPECT_EQ(curves.strainAt(3, 5.0f), 0.03f);
  EXPECT_EQ(curves.strainAt(3, 0.0f), 0.01f);
}

TEST(CurveKind, FollowsThePairCountAndTheSlopeSign) {
  struct Case {
    std::int32_t pairCount;
    float slope;
    CurveKind kind;
  };
  // Two or more pairs give a table whatever the slope, one pair a strain-pressure slope, and zero
  // or negative counts a strain-log-pressure slope.
  const Case cases[] = {
      {2, -1.0f, CurveKind::kTabulated},
      {48, 0.0f, CurveKind::kTabulated},
      {1, -0.005f, CurveKind::kStrainPressureSlope},
      {0, 0.0f, CurveKind::kStrainLogPressureSlope},
      {-1, 0.05f, CurveKind::kStrainLogPressureSlope},
  };
  for (const Case& c : cases) {
    // Value-initialised, so every field except the two set below is zero.
    CompressibilityCurve curve{};
    curve.pairCount = c.pairCount;
    curve.slope = c.slope;
    EXPECT_EQ(curveKind(curve), c.kind) << c.pairCount << " " << c.slope;
  }
}

TEST(InitialStrain, IsZeroForSlopeCurvesAndTheCurveStrainOtherwise) {
  auto data = threePairCurve();
  data->curves[1].pairCount = 0;
  data->curves[1].slope = 0.05f;
  data->curves[2].pairCount = 1;
  data->curves[2].slope = -0.005f;
  const CurveLookup curves(*data);
  // Curves 1 and 2 are slope curves and start at 0; curve 3 at 100 gives the interpolated 0.02.
  EXPECT_EQ(curves.initialStrain(1, 100.0f), 0.0f);
  EXPECT_EQ(curves.initialStrain(2, 100.0f), 0.0f);
  EXPECT_FLOAT_EQ(curves.initialStrain(3, 100.0f), 0.02f);
}

}  // namespace
}  // namespace veldor
