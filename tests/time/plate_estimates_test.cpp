#include "time_settlement/plate_estimates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "consolidation/uniform_consolidation.h"
#include "engine/analyse_problem.h"
#include "support/clay_over_sand.h"
#include "support/string_output.h"

namespace {

using namespace veldor;

// 10 m of clay (m_v 0.001 per kPa, c_v 2 m2/year) between free-draining sand and the ground
// surface beneath a 20 km square of 100 kPa: the clay settles 1000 mm (m_v x 100 kPa x 10 m)
// as Terzaghi's layer draining through both faces, Tv = c_v t/25 with t in years.
Problem clayOverSand() {
  Problem problem = veldor::testing::clayOverSand(1e12, 20000.0f);
  problem.time.unit = kYears;
  problem.time.times = {1.0, 10.0};
  return problem;
}

TimeResults analysed(const Problem& problem) {
  ProblemData data;
  veldor::testing::CapturedRun run;
  std::vector<Issue> issues;
  EXPECT_FALSE(prepareProblem(problem, data, run.outputs, issues));
  EXPECT_FALSE(analyseReadProblem(data, run.outputs));
  return data.timeResults.value_or(TimeResults{});
}

// Readings that a clay with c_v = 2 rate and a final settlement of 1000 compressibility mm
// would give, from Terzaghi's series, with a fixed pattern of noise added.
PlateInput terzaghiPlate(double rate, double compressibility, const std::vector<double>& noise) {
  PlateInput plate;
  plate.id = "SP-1";
  const double years[] = {0.2, 0.5, 1.0, 2.0, 3.0, 5.0, 8.0};
  for (std::size_t k = 0; k < 7; ++k) {
    const double degree = consolidation::averageDegree(2.0 * rate * years[k] / 25.0);
    plate.readings.push_back(
        {years[k], 1000.0 * compressibility * degree + (noise.empty() ? 0.0 : noise[k])});
  }
  plate.fitCurve = 1;
  plate.fitRate = 1;
  plate.fitCompressibility = 1;
  return plate;
}

TEST(PlateEstimates, FitRecoversTheValuesThatMadeTheReadings) {
  Problem problem = clayOverSand();
  problem.plates.push_back(terzaghiPlate(1.6, 0.85, {}));
  problem.plates.push_back(terzaghiPlate(1.6, 0.85, {3.0, -2.0, 1.0, -3.0, 2.0, -1.0, 2.0}));
  const TimeResults results = analysed(problem);
  ASSERT_EQ(results.plates.size(), 2u);
  const PlateFit& exact = results.plates[0].fit;
  ASSERT_TRUE(exact.made) << exact.reason;
  EXPECT_TRUE(exact.converged);
  ASSERT_EQ(exact.values.size(), 2u);
  // The model follows the series to about 1e-7 of the settlement, so the factors come back
  // to about that.
  EXPECT_NEAR(exact.values[0].fitted, 1.6, 1e-5);
  EXPECT_NEAR(exact.values[1].fitted, 0.85, 1e-5);
  EXPECT_EQ(exact.values[0].soilValue, "consolidation_coefficient");
  EXPECT_NEAR(exact.values[0].soilFitted, 3.2, 2e-5);
  EXPECT_LT(exact.rootMeanSquareError, 1e-3);
  // The curve with the fitted values at the answer's times: 850 U(Tv) with c_v = 3.2.
  ASSERT_EQ(exact.settlement.size(), 2u);
  EXPECT_NEAR(exact.settlement[0], 850.0 * consolidation::averageDegree(3.2 / 25.0), 1e-2);
  EXPECT_NEAR(exact.settlement[1], 850.0 * consolidation::averageDegree(32.0 / 25.0), 1e-2);

  const PlateFit& noisy = results.plates[1].fit;
  ASSERT_TRUE(noisy.made) << noisy.reason;
  for (std::size_t k = 0; k < 2; ++k) {
    const double truth = k == 0 ? 1.6 : 0.85;
    EXPECT_GT(noisy.values[k].standardError, 0.0);
    EXPECT_LT(std::fabs(noisy.values[k].fitted - truth), 3.0 * noisy.values[k].standardError);
  }
  // The residuals are the readings less the fitted curve: about the noise's size.
  ASSERT_EQ(noisy.residuals.size(), 7u);
  EXPECT_GT(noisy.rootMeanSquareError, 0.5);
  EXPECT_LT(noisy.rootMeanSquareError, 3.0);
}

TEST(PlateEstimates, SiteMethodsAndTheModelBesideTheReadings) {
  Problem problem = clayOverSand();
  PlateInput geometric;  // S_k = 100 (1 - 0.5^k) at t = k: S_k = 50 + 0.5 S_(k-1) exactly
  geometric.id = "A";
  for (int k = 0; k <= 6; ++k)
    geometric.readings.push_back({k * 1.0, 100.0 * (1.0 - std::pow(0.5, k))});
  PlateInput hyperbola;  // S = t/(2 + 0.01 t): a = 2, b = 0.01, S_final = 100
  hyperbola.id = "B";
  for (const double t : {0.0, 1.0, 2.0, 4.0, 8.0, 16.0})
    hyperbola.readings.push_back({t, t / (2.0 + 0.01 * t)});
  PlateInput straight;  // S = 10 t: no final settlement to approach
  straight.id = "C";
  for (int k = 0; k <= 5; ++k) straight.readings.push_back({k * 1.0, 10.0 * k});
  problem.plates = {geometric, hyperbola, straight};
  const TimeResults results = analysed(problem);
  ASSERT_EQ(results.plates.size(), 3u);

  const AsaokaResult& asaoka = results.plates[0].asaoka;
  ASSERT_TRUE(asaoka.made) << asaoka.reason;
  EXPECT_NEAR(asaoka.slope, 0.5, 1e-12);
  EXPECT_NEAR(asaoka.intercept, 50.0, 1e-10);
  EXPECT_NEAR(asaoka.finalSettlement, 100.0, 1e-10);
  EXPECT_NEAR(asaoka.interval, 1.0, 1e-15);
  // -4 ln(0.5)/pi^2 by hand.
  EXPECT_NEAR(asaoka.cvOverDrainagePathSquared, 0.2809219711, 1e-9);

  const HyperbolicResult& hyperbolic = results.plates[1].hyperbolic;
  ASSERT_TRUE(hyperbolic.made) << hyperbolic.reason;
  EXPECT_NEAR(hyperbolic.intercept, 2.0, 1e-10);
  EXPECT_NEAR(hyperbolic.slope, 0.01, 1e-12);
  EXPECT_NEAR(hyperbolic.finalSettlement, 100.0, 1e-8);

  EXPECT_FALSE(results.plates[2].asaoka.made);
  EXPECT_FALSE(results.plates[2].asaoka.reason.empty());
  EXPECT_FALSE(results.plates[2].hyperbolic.made);
  EXPECT_FALSE(results.plates[2].hyperbolic.reason.empty());
  EXPECT_FALSE(results.plates[2].fit.made);  // none asked

  // The model with the values given at the readings' times: 1000 U(2 t/25) by the series.
  const PlateResult& plate = results.plates[0];
  ASSERT_EQ(plate.modelSettlement.size(), 7u);
  EXPECT_EQ(plate.modelSettlement[0], 0.0);
  for (std::size_t k = 1; k < 7; ++k)
    EXPECT_NEAR(plate.modelSettlement[k],
                1000.0 * consolidation::averageDegree(2.0 * static_cast<double>(k) / 25.0), 1e-3)
        << k;
}

}  // namespace
