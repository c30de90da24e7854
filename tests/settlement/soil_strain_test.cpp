#include "settlement/soil_strain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "model/problem.h"

// Expected values by hand, the arithmetic beside each case, with the published logarithms
// log10 2 = 0.30102999566398120, log10 5 = 0.69897000433601886, ln 4 = 1.3862943611198906.
namespace veldor {
namespace {

constexpr double kLog2 = 0.30102999566398120;
constexpr double kLog5 = 0.69897000433601886;
constexpr double kLog2point5 = kLog5 - kLog2;
constexpr double kLog1point5 = 0.17609125905568124;  // log10 3 - log10 2
constexpr double kLnFour = 1.3862943611198906;

struct Case {
  const char* name;
  CurveInput soil;
  std::int32_t unitSystem;
  double overburden;
  double increase;
  double strain;
  SoilBranch branch;
  double preconsolidation;
};

void expectCase(const Case& c) {
  const std::optional<SoilStrain> result =
      soilStrain(c.soil, c.unitSystem, c.overburden, c.increase);
  ASSERT_TRUE(result.has_value()) << c.name;
  EXPECT_NEAR(result->strain, c.strain, 1e-13 * std::fabs(c.strain) + 1e-16) << c.name;
  EXPECT_EQ(result->branch, c.branch) << c.name;
  EXPECT_EQ(result->preconsolidation, c.preconsolidation) << c.name;
  EXPECT_EQ(result->range, CurveRange::kWithin) << c.name;
}

// Cc 0.5, Cr 0.05, e0 1.2: CR = 0.5/2.2, RR = 0.05/2.2.
CurveInput indices(std::int32_t form, double value) {
  CurveInput soil;
  soil.model = kCompressionIndices;
  soil.compressionIndex = 0.5;
  soil.recompressionIndex = 0.05;
  soil.voidRatio = 1.2;
  soil.preconsolidationForm = form;
  soil.preconsolidationPressure = form == kPreconsolidationPressure ? value : 0.0;
  soil.overconsolidationRatio = form == kOverconsolidationRatio ? value : 1.0;
  soil.preoverburdenPressure = form == kPreoverburdenPressure ? value : 0.0;
  return soil;
}

CurveInput ratios(std::int32_t form, double value) {
  CurveInput soil = indices(form, value);
  soil.model = kCompressionRatios;
  soil.compressionRatio = 0.2;
  soil.recompressionRatio = 0.02;
  return soil;
}

TEST(SoilStrain, IndexAndRatioBranches) {
  constexpr auto nc = SoilBranch::kNormallyConsolidated;
  constexpr auto oc = SoilBranch::kOverconsolidated;
  constexpr auto crossing = SoilBranch::kCrossing;
  constexpr auto unloading = SoilBranch::kUnloading;
  const Case cases[] = {
      // 100 -> 200 on the virgin line: 0.5/2.2 log10 2 = 0.068416.
      {"NC", indices(kNormallyConsolidated, 0), 2, 100, 100, 0.5 / 2.2 * kLog2, nc, 100},
      // OCR 3: s'p = 300, 100 -> 200 stays below it: 0.05/2.2 log10 2 = 0.0068416.
      {"OCR", indices(kOverconsolidationRatio, 3), 2, 100, 100, 0.05 / 2.2 * kLog2, oc, 300},
      // s'p 200, 100 -> 500: (0.05 log10 2 + 0.5 log10 2.5)/2.2 = 0.097282.
      {"crossing", indices(kPreconsolidationPressure, 200), 2, 100, 400,
       (0.05 * kLog2 + 0.5 * kLog2point5) / 2.2, crossing, 200},
      // POP 50: s'p = 150, 100 -> 150 ends on it: 0.05/2.2 log10 1.5 = 0.0040021.
      {"POP", indices(kPreoverburdenPressure, 50), 2, 100, 50, 0.05 / 2.2 * kLog1point5, oc, 150},
      // s'p 80 below s'v0 100: normally consolidated, reported as 100.
      {"low s'p", indices(kPreconsolidationPressure, 80), 2, 100, 100, 0.5 / 2.2 * kLog2, nc, 100},
      // 200 -> 100 swells on Cr: 0.05/2.2 log10 0.5 = -0.0068416, heave.
      {"unloading", indices(kNormallyConsolidated, 0), 2, 200, -100, -0.05 / 2.2 * kLog2, unloading,
       200},
      {"unloading OC", indices(kOverconsolidationRatio, 2), 1, 2, -1, -0.05 / 2.2 * kLog2,
       unloading, 4},
      // Ratios CR 0.2, RR 0.02 in place of Cc/(1+e0), Cr/(1+e0).
      {"ratio NC", ratios(kNormallyConsolidated, 0), 1, 1, 1, 0.2 * kLog2, nc, 1},
      {"ratio crossing", ratios(kPreconsolidationPressure, 200), 2, 100, 400,
       0.02 * kLog2 + 0.2 * kLog2point5, crossing, 200},
      {"ratio unloading", ratios(kOverconsolidationRatio, 1.5), 2, 200, -100, -0.02 * kLog2,
       unloading, 300},
  };
  for (const Case& c : cases) expectCase(c);
}

CurveInput modulusNumber(double m, double a, double reference) {
  CurveInput soil;
  soil.model = kModulusNumber;
  soil.modulusNumber = m;
  soil.stressExponent = a;
  soil.referencePressure = reference;
  return soil;
}

CurveInput modulusModel(std::int32_t model, double value, double poisson = 0.0) {
  CurveInput soil;
  soil.model = model;
  soil.constrainedModulus = model == kConstrainedModulus ? value : 0.0;
  soil.volumeCompressibility = model == kVolumeCompressibility ? value : 0.0;
  soil.elasticModulus = model == kElasticModulus ? value : 0.0;
  soil.poissonRatio = poisson;
  return soil;
}

TEST(SoilStrain, ModulusModels) {
  constexpr auto loading = SoilBranch::kModulus;
  constexpr auto unloading = SoilBranch::kUnloading;
  const Case cases[] = {
      {"M", modulusModel(kConstrainedModulus, 5000), 2, 50, 100, 0.02, loading, 50},  // 100/5000
      {"M unloading", modulusModel(kConstrainedModulus, 5000), 2, 50, -50, -0.01, unloading, 50},
      {"mv", modulusModel(kVolumeCompressibility, 0.0002), 2, 50, 100, 0.02, loading, 50},
      {"mv ksf", modulusModel(kVolumeCompressibility, 0.01), 1, 1, 2.5, 0.025, loading, 1},
      // M = 10000 x 0.7 / (1.3 x 0.4) = 13461.5: 100 / M = 0.52 / 70 = 0.0074286.
      {"E nu 0.3", modulusModel(kElasticModulus, 10000, 0.3), 2, 50, 100, 0.52 / 70, loading, 50},
      {"E nu 0", modulusModel(kElasticModulus, 10000, 0.0), 2, 50, 100, 0.01, loading, 50},
      // M = E x 0.8 / (1.2 x 0.6) = E / 0.9 for nu = 0.2: 100 x 0.9 / 10000 = 0.009.
      {"E nu 0.2", modulusModel(kElasticModulus, 10000, 0.2), 2, 50, 100, 0.009, loading, 50},
      // m 20, pr 100 kPa (0 given), 100 -> 400:
      // a = 1: (4 - 1)/20 = 0.15, the same as a constant M = m pr = 2000: 300/2000.
      {"Janbu a 1", modulusNumber(20, 1.0, 0), 2, 100, 300, 0.15, loading, 100},
      {"Janbu a 0.5", modulusNumber(20, 0.5, 0), 2, 100, 300, 0.1, loading, 100},  // (2-1)/10
      {"Janbu a 0", modulusNumber(20, 0.0, 0), 2, 100, 300, kLnFour / 20, loading, 100},
      {"Janbu pr 50", modulusNumber(20, 0.5, 50), 2, 50, 150, 0.1, loading, 50},
      // 2.0885 ksf taken for 0 in unit system 1: 2.0885 -> 8.354 is 1 -> 4 again.
      {"Janbu ksf", modulusNumber(20, 0.5, 0), 1, 2.0885, 6.2655, 0.1, loading, 2.0885},
      {"Janbu unloading", modulusNumber(20, 0.5, 0), 2, 400, -300, -0.1, unloading, 400},
  };
  for (const Case& c : cases) expectCase(c);
}

CurveInput tabulated(std::vector<CurvePair> pairs) {
  CurveInput soil;
  soil.pairs = std::move(pairs);
  return soil;
}

CurveInput slope(float percent) {
  CurveInput soil;
  soil.slopePercent = percent;
  return soil;
}

TEST(SoilStrain, CurveModelFollowsTheClassicRule) {
  constexpr auto curve = SoilBranch::kCurve;
  // (1 %, 10), (3 %, 1000), (5 %, 10000): strain(100) = 1 % + 2 % x 1/2 = 2 %.
  const CurveInput threePairs = tabulated({{1, 10}, {3, 1000}, {5, 10000}});
  const Case cases[] = {
      // 100 -> 1000: (0.03 - 0.02)/(1 - 0.02) = 0.010204.
      {"tabulated", threePairs, 2, 100, 900, 0.01 / 0.98, curve, 100},
      // Toward a lower pressure of 0 the strain is the upper one: 0 at 0, 2 % at 50.
      {"zero pressure", tabulated({{0, 0}, {2, 100}}), 2, 0, 50, 0.02, curve, 0},
      {"F-P slope", slope(-0.5f), 2, 10, 10, 0.05, curve, 10},  // 0.005 x 10
      {"F-P slope unloading", slope(-0.5f), 2, 10, -10, -0.05, curve, 10},
      {"F-log P slope", slope(10.0f), 1, 1, 9, 0.1, curve, 1},  // 0.1 log10 10
  };
  for (const Case& c : cases) expectCase(c);

  // Beyond either end the end strain holds, and the range names that end's pressure.
  const std::optional<SoilStrain> above = soilStrain(threePairs, 2, 100, 19900);
  ASSERT_TRUE(above);
  EXPECT_NEAR(above->strain, 0.03 / 0.98, 1e-15);  // (0.05 - 0.02)/0.98
  EXPECT_EQ(above->range, CurveRange::kAbove);
  EXPECT_EQ(above->rangeLimit, 10000.0);
  const std::optional<SoilStrain> below = soilStrain(threePairs, 2, 5, 3);
  ASSERT_TRUE(below);
  EXPECT_EQ(below->strain, 0.0);  // 1 % at 5 and at 8
  EXPECT_EQ(below->range, CurveRange::kBelow);
  EXPECT_EQ(below->rangeLimit, 10.0);
}

// e(p) = e0 - Cc log10(p/s'v0) as a curve of strain against pressure, eps(p) = (e_ref -
// e(p))/(1 + e_ref) with e_ref = e(1) = 2.2: eps(p) = 0.5 log10(p)/3.2. The rebasing on
// 1 - eps(s'v0) turns (eps(s'f) - eps(s'v0))/(1 - eps(s'v0)) into (e(s'v0) - e(s'f))/(1 +
// e0), the index result exactly, and e is linear in log p, so the log-linear reading is exact
// too: only the float pairs differ, each strain by at most half a float unit (2e-8 at the
// largest, 56 %), so the strains agree within 1e-7. Pairs at p = 2^k, strains by the standard
// library's log10.
TEST(SoilStrain, CurveOfTheIndexModelGivesTheIndexStrain) {
  std::vector<CurvePair> pairs;
  for (int k = 0; k <= 12; ++k) {
    const double p = std::ldexp(1.0, k);
    pairs.push_back({static_cast<float>(100.0 * 0.5 * std::log10(p) / 3.2), static_cast<float>(p)});
  }
  const CurveInput curve = tabulated(pairs);
  const CurveInput index = indices(kNormallyConsolidated, 0);
  for (const double increase : {10.0, 150.0, 900.0, 3000.0}) {
    const std::optional<SoilStrain> fromCurve = soilStrain(curve, 2, 100, increase);
    const std::optional<SoilStrain> fromIndex = soilStrain(index, 2, 100, increase);
    ASSERT_TRUE(fromCurve && fromIndex);
    EXPECT_NEAR(fromCurve->strain, fromIndex->strain, 1e-7) << increase;
  }
  // 100 -> 250: 0.5/2.2 log10 2.5 = 0.090441.
  EXPECT_NEAR(soilStrain(curve, 2, 100, 150)->strain, 0.5 / 2.2 * kLog2point5, 1e-7);
}

TEST(SoilStrain, EmptyWhereALogarithmHasNoValue) {
  struct Empty {
    const char* name;
    CurveInput soil;
    double overburden;
    double increase;
  };
  CurveInput unknownForm = indices(kNormallyConsolidated, 0);
  unknownForm.preconsolidationForm = 7;
  CurveInput unknownModel;
  unknownModel.model = 9;
  const Empty cases[] = {
      {"indices at 0", indices(kNormallyConsolidated, 0), 0, 10},
      {"indices negative", indices(kNormallyConsolidated, 0), -5, 10},
      {"indices to 0", indices(kNormallyConsolidated, 0), 10, -10},
      {"ratios to below 0", ratios(kOverconsolidationRatio, 2), 10, -20},
      {"Janbu at 0", modulusNumber(20, 0.5, 0), 0, 10},
      {"Janbu a 0 to 0", modulusNumber(20, 0.0, 0), 10, -10},
      {"F-log P slope at 0", slope(10.0f), 0, 10},
      {"F-log P slope to below 0", slope(10.0f), 10, -11},
      {"indices at NaN", indices(kNormallyConsolidated, 0), std::nan(""), 10},
      {"unknown form", unknownForm, 100, 10},
      {"unknown model", unknownModel, 100, 10},
  };
  for (const Empty& c : cases)
    EXPECT_FALSE(soilStrain(c.soil, 2, c.overburden, c.increase).has_value()) << c.name;
  // The linear forms have a value at any stress.
  EXPECT_EQ(soilStrain(modulusModel(kConstrainedModulus, 1000), 2, 0, 10)->strain, 0.01);
  EXPECT_EQ(soilStrain(slope(-1.0f), 2, -5, 10)->strain, 0.1);
}

}  // namespace
}  // namespace veldor
