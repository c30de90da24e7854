#include "input/soil_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "input/problem_checks.h"
#include "model/problem.h"
#include "veldor/veldor.h"

namespace veldor {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A valid problem with groundwater, two layers and one curve of each soil model, curve c + 1
// having model c (0: a slope), the index and ratio curves overconsolidated by a ratio.
Problem validProblem() {
  Problem problem;
  problem.unitSystem = kSiAbsolute;
  problem.groundwater = 1;
  problem.waterTableDepth = 2.0;
  problem.layers.resize(2);
  problem.layers[0].depthToBottom = 4.0f;
  problem.layers[1].depthToBottom = 10.0f;
  problem.layers[1].ownPiezometricLevel = 1;
  problem.layers[1].piezometricDepth = -1.0;
  problem.layers[1].saturatedUnitWeight = 19.0;
  problem.curves.resize(kLastSoilModel + 1);
  for (std::int32_t model = 0; model <= kLastSoilModel; ++model) {
    CurveInput& curve = problem.curves[model];
    curve.model = model;
    curve.slopePercent = 5.0f;
    curve.compressionIndex = 0.5;
    curve.recompressionIndex = 0.05;
    curve.voidRatio = 1.2;
    curve.compressionRatio = 0.2;
    curve.recompressionRatio = 0.02;
    curve.preconsolidationForm = kOverconsolidationRatio;
    curve.overconsolidationRatio = 2.0;
    curve.constrainedModulus = 5000.0;
    curve.volumeCompressibility = 0.0002;
    curve.modulusNumber = 20.0;
    curve.stressExponent = 0.5;
    curve.elasticModulus = 10000.0;
    curve.poissonRatio = 0.3;
  }
  return problem;
}

TEST(SoilChecks, ValidValuesGiveNoIssue) {
  EXPECT_TRUE(soilIssues(validProblem()).empty());
  // The limits of each range are inside it.
  Problem limits = validProblem();
  limits.waterTableDepth = 0.0;
  limits.waterUnitWeight = 0.0;
  limits.layers[1].piezometricDepth = 0.0;
  limits.curves[kCompressionIndices].recompressionIndex = 0.5;  // Cr = Cc
  limits.curves[kCompressionIndices].overconsolidationRatio = 1.0;
  limits.curves[kCompressionRatios].compressionRatio = 0.0;
  limits.curves[kCompressionRatios].recompressionRatio = 0.0;
  limits.curves[kModulusNumber].stressExponent = 0.0;
  limits.curves[kModulusNumber].referencePressure = 0.0;
  limits.curves[kElasticModulus].poissonRatio = 0.0;
  EXPECT_TRUE(soilIssues(limits).empty());
  limits.curves[kModulusNumber].stressExponent = 1.0;
  EXPECT_TRUE(soilIssues(limits).empty());
}

// Each model reads only its own values; without groundwater neither the water table nor the
// layers' water values are read.
TEST(SoilChecks, UnreadValuesAreNotChecked) {
  Problem problem = validProblem();
  for (CurveInput& curve : problem.curves) {
    if (curve.model != kCompressionIndices) curve.voidRatio = -1.0;
    if (curve.model != kConstrainedModulus) curve.constrainedModulus = kNaN;
    if (curve.model != kElasticModulus) curve.poissonRatio = 0.7;
    if (curve.model != kModulusNumber) curve.stressExponent = 2.0;
    curve.preconsolidationPressure = -5.0;  // the form is a ratio
  }
  problem.curves[kConstrainedModulus].preconsolidationForm = 9;
  problem.groundwater = 0;
  problem.waterTableDepth = -3.0;
  problem.waterUnitWeight = kNaN;
  problem.layers[0].saturatedUnitWeight = -1.0;
  problem.layers[0].ownPiezometricLevel = 4;
  EXPECT_TRUE(soilIssues(problem).empty());
}

struct BadValue {
  const char* name;
  std::function<void(Problem&)> change;
  ItemKind kind;
  std::int32_t index;
  const char* field;
  const char* value;
  const char* message;  // a fragment
};

TEST(SoilChecks, EachBadValueIsNamed) {
  const auto curve = ItemKind::kCurve;
  const auto layer = ItemKind::kLayer;
  const auto problem = ItemKind::kProblem;
  const int indices = kCompressionIndices;
  const int ratios = kCompressionRatios;
  const int janbu = kModulusNumber;
  const int elastic = kElasticModulus;
  const BadValue cases[] = {
      {"model", [](Problem& p) { p.curves[0].model = 7; }, curve, 1, "model", "7",
       "is not a soil model: 0 (curve) to 6"},
      {"negative model", [](Problem& p) { p.curves[2].model = -1; }, curve, 3, "model", "-1",
       "not a soil model"},
      {"form", [=](Problem& p) { p.curves[indices].preconsolidationForm = 4; }, curve, 2,
       "preconsolidation", "4", "is not a preconsolidation form: 0"},
      {"e0", [=](Problem& p) { p.curves[indices].voidRatio = 0.0; }, curve, 2, "void_ratio", "0",
       "the void ratio must be above 0"},
      {"Cc", [=](Problem& p) { p.curves[indices].compressionIndex = -0.1; }, curve, 2,
       "compression_index", "-0.1", "the compression index must be 0 or more"},
      {"Cr", [=](Problem& p) { p.curves[indices].recompressionIndex = -0.5; }, curve, 2,
       "recompression_index", "-0.5", "must be 0 or more"},
      {"Cr above Cc", [=](Problem& p) { p.curves[indices].recompressionIndex = 0.6; }, curve, 2,
       "recompression_index", "0.6", "is above the compression index (0.5)"},
      {"CR", [=](Problem& p) { p.curves[ratios].compressionRatio = -1.0; }, curve, 3,
       "compression_ratio", "-1", "the compression ratio must be 0 or more"},
      {"RR above CR", [=](Problem& p) { p.curves[ratios].recompressionRatio = 0.25; }, curve, 3,
       "recompression_ratio", "0.25", "is above the compression ratio (0.2)"},
      {"OCR", [=](Problem& p) { p.curves[ratios].overconsolidationRatio = 0.9; }, curve, 3,
       "overconsolidation_ratio", "0.9", "must be 1 or more"},
      {"POP",
       [=](Problem& p) {
         p.curves[indices].preconsolidationForm = kPreoverburdenPressure;
         p.curves[indices].preoverburdenPressure = -10.0;
       },
       curve, 2, "preoverburden_pressure", "-10", "the preoverburden pressure must be 0 or more"},
      {"s'p",
       [=](Problem& p) {
         p.curves[indices].preconsolidationForm = kPreconsolidationPressure;
         p.curves[indices].preconsolidationPressure = 0.0;
       },
       curve, 2, "preconsolidation_pressure", "0", "must be above 0"},
      {"M", [](Problem& p) { p.curves[kConstrainedModulus].constrainedModulus = -5.0; }, curve, 4,
       "constrained_modulus", "-5", "the constrained modulus must be above 0"},
      {"mv", [](Problem& p) { p.curves[kVolumeCompressibility].volumeCompressibility = 0.0; },
       curve, 5, "volume_compressibility", "0", "must be above 0"},
      {"m", [=](Problem& p) { p.curves[janbu].modulusNumber = 0.0; }, curve, 6, "modulus_number",
       "0", "the modulus number must be above 0"},
      {"a above 1", [=](Problem& p) { p.curves[janbu].stressExponent = 1.5; }, curve, 6,
       "stress_exponent", "1.5", "must be from 0 to 1"},
      {"a below 0", [=](Problem& p) { p.curves[janbu].stressExponent = -0.5; }, curve, 6,
       "stress_exponent", "-0.5", "must be from 0 to 1"},
      {"pr", [=](Problem& p) { p.curves[janbu].referencePressure = -100.0; }, curve, 6,
       "reference_pressure", "-100", "the reference pressure"},
      {"E", [=](Problem& p) { p.curves[elastic].elasticModulus = -1.0; }, curve, 7,
       "elastic_modulus", "-1", "the elastic modulus must be above 0"},
      {"nu 0.5", [=](Problem& p) { p.curves[elastic].poissonRatio = 0.5; }, curve, 7,
       "poisson_ratio", "0.5", "not including, 0.5"},
      {"nu negative", [=](Problem& p) { p.curves[elastic].poissonRatio = -0.1; }, curve, 7,
       "poisson_ratio", "-0.1", "is out of range"},
      {"NaN", [=](Problem& p) { p.curves[indices].compressionIndex = kNaN; }, curve, 2,
       "compression_index", "NaN", "is not a finite number"},
      {"infinity", [=](Problem& p) { p.curves[elastic].elasticModulus = kInfinity; }, curve, 7,
       "elastic_modulus", "Infinity", "is not a finite number"},
      {"groundwater", [](Problem& p) { p.groundwater = 2; }, problem, 0, "groundwater", "2",
       "is neither 0 nor 1"},
      {"water table", [](Problem& p) { p.waterTableDepth = -0.5; }, problem, 0, "water_table_depth",
       "-0.5", "below the ground surface must be 0 or more"},
      {"water table NaN", [](Problem& p) { p.waterTableDepth = kNaN; }, problem, 0,
       "water_table_depth", "NaN", "is not a finite number"},
      {"gamma w", [](Problem& p) { p.waterUnitWeight = -9.81; }, problem, 0, "water_unit_weight",
       "-9.81", "the unit weight of water"},
      {"saturated", [](Problem& p) { p.layers[1].saturatedUnitWeight = -19.0; }, layer, 2,
       "saturated_unit_weight", "-19", "must be 0 or more"},
      {"own level", [](Problem& p) { p.layers[0].ownPiezometricLevel = 2; }, layer, 1,
       "own_piezometric_level", "2", "is neither 0 nor 1"},
      {"level depth", [](Problem& p) { p.layers[1].piezometricDepth = -kInfinity; }, layer, 2,
       "piezometric_depth", "-Infinity", "is not a finite number"},
  };
  for (const BadValue& c : cases) {
    Problem changed = validProblem();
    c.change(changed);
    const std::vector<Issue> issues = soilIssues(changed);
    ASSERT_EQ(issues.size(), 1u) << c.name;
    const Issue& issue = issues[0];
    EXPECT_EQ(issue.status, VELDOR_STATUS_INPUT_OUT_OF_RANGE) << c.name;
    EXPECT_EQ(issue.kind, c.kind) << c.name;
    EXPECT_EQ(issue.index, c.index) << c.name;
    EXPECT_EQ(issue.field, c.field) << c.name;
    EXPECT_EQ(issue.value, c.value) << c.name;
    EXPECT_NE(issue.message.find(c.message), std::string::npos) << c.name << ": " << issue.message;
  }
}

// The problem's checks end with the soil issues, problem values first, then layers, then
// curves, so every face that checks a problem sees them.
TEST(SoilChecks, ProblemChecksCarryThem) {
  Problem problem = validProblem();
  problem.curves[kConstrainedModulus].constrainedModulus = 0.0;
  problem.layers[0].saturatedUnitWeight = -1.0;
  problem.waterUnitWeight = -1.0;
  problem.layers[0].curveIndex = 99;  // a classic issue, listed before
  const std::vector<Issue> issues = checkProblem(problem);
  ASSERT_EQ(issues.size(), 4u);
  EXPECT_EQ(issues[0].field, "curve");
  EXPECT_EQ(issues[1].field, "water_unit_weight");
  EXPECT_EQ(issues[2].item(), "layer 1");
  EXPECT_EQ(issues[3].item(), "curve 4");
}

}  // namespace
}  // namespace veldor
