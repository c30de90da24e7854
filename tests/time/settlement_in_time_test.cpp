#include "time_settlement/settlement_in_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "consolidation/uniform_consolidation.h"
#include "engine/analyse_problem.h"
#include "settlement/stress_increase_at.h"
#include "support/clay_over_sand.h"
#include "support/string_output.h"
#include "time_settlement/drain_rates.h"
#include "time_settlement/drainage_stacks.h"
#include "time_settlement/layer_properties.h"
#include "time_settlement/point_consolidation.h"
#include "time_settlement/step_settlements.h"

namespace {

using namespace veldor;

// 10 m of clay (m_v 0.001 per kPa, c_v 2 m2/year, curve 1) over 4 m of free-draining sand so
// stiff that it hardly settles (curve 2), beneath a 20 km square of 100 kPa: the stress
// increase is 100 kPa throughout to 1e-6, so the clay settles 1000 mm as Terzaghi's layer
// draining through both faces, H_dr = 5 m, Tv = 2 t/25 with t in years.
Problem clayOverSand() {
  Problem problem = veldor::testing::clayOverSand(1e12, 20000.0f);
  problem.time.unit = kYears;
  return problem;
}

ProblemData analysed(const Problem& problem) {
  ProblemData data;
  veldor::testing::CapturedRun run;
  std::vector<Issue> issues;
  EXPECT_FALSE(prepareProblem(problem, data, run.outputs, issues));
  EXPECT_FALSE(analyseReadProblem(data, run.outputs));
  return data;
}

double timeFactor(double years) { return 2.0 * years / 25.0; }

TEST(SettlementInTime, OneClayLayerFollowsTerzaghi) {
  Problem problem = clayOverSand();
  problem.time.times = {0.05, 0.5, 1.0, 2.5, 5.0, 10.0, 25.0};
  problem.time.degrees = {0.5, 0.9};
  problem.time.isochroneTimes = {1.0};
  const ProblemData data = analysed(problem);
  ASSERT_TRUE(data.timeResults);
  const PointInTime& point = data.timeResults->points[0];
  const double final = point.finalPrimary;
  // The final settlement is the ordinary pass's: 1000 mm to the stress's 1e-6.
  EXPECT_NEAR(final, data.preciseTotalSettlement[1], 1e-9 * final);
  EXPECT_NEAR(final, 1000.0, 1e-2);
  for (std::size_t t = 0; t < problem.time.times.size(); ++t) {
    // Terzaghi's series (consolidation/uniform_consolidation.h), another method than the
    // layered modes that the pass sums.
    const double expected = consolidation::averageDegree(timeFactor(problem.time.times[t]));
    EXPECT_NEAR(point.layerDegree[0][t], expected, 1e-7) << problem.time.times[t];
    EXPECT_NEAR(point.degree[t], expected, 1e-7) << problem.time.times[t];
  }
  // By hand: U = sqrt(4 Tv/pi) below U = 0.6; Tv = 0.04 at half a year.
  EXPECT_NEAR(point.layerDegree[0][1], std::sqrt(4.0 * 0.04 / 3.14159265358979), 1e-6);
  // The published table: Tv = 0.19673 at 50 %, 0.84809 at 90 %; t = Tv 25/2.
  EXPECT_NEAR(point.timeToDegree[0], 0.19673 * 12.5, 1e-4 * 12.5);
  EXPECT_NEAR(point.timeToDegree[1], 0.84809 * 12.5, 1e-4 * 12.5);
  // Isochrones at Tv = 0.08: Terzaghi's series for u/u0 at Z = z/H_dr (uniform_consolidation.h),
  // u0 the stress increase there; 0 at the drained face.
  for (const std::int32_t k : {2, 9, 21}) {
    const double z = static_cast<double>(data.depthPoints[k]);
    const double u0 = static_cast<double>(data.stressIncrease[1][k]);
    const double zeta = z <= 5.0 ? z / 5.0 : (10.0 - z) / 5.0;
    EXPECT_NEAR(point.isochrones[0][static_cast<std::size_t>(k - 1)],
                u0 * consolidation::excessPorePressure(zeta, 0.08), 1e-5)
        << z;
  }
  EXPECT_EQ(point.isochrones[0][0], 0.0);
}

TEST(SettlementInTime, OneDrainedFaceTakesTheWholeThickness) {
  Problem problem = clayOverSand();
  problem.layers.pop_back();
  problem.curves.pop_back();
  problem.time.times = {1.0, 10.0};
  problem.time.baseDrainage = kClosedFace;
  const ProblemData data = analysed(problem);
  const PointInTime& point = data.timeResults->points[0];
  // H_dr = 10 m: Tv = 2 t/100.
  EXPECT_NEAR(point.degree[0], consolidation::averageDegree(0.02), 1e-7);
  EXPECT_NEAR(point.degree[1], consolidation::averageDegree(0.2), 1e-7);
}

TEST(SettlementInTime, NoTimeAskedChangesNothing) {
  Problem problem = clayOverSand();
  problem.areas[0].applied = 3.0;
  problem.areas[0].constructionPeriod = 2.0;
  const ProblemData without = analysed(problem);
  EXPECT_FALSE(without.timeResults);
  Problem plain = clayOverSand();
  plain.curves[0].consolidationCoefficient = 0.0;
  plain.curves[1].freeDraining = 0;
  const ProblemData data = analysed(plain);
  EXPECT_EQ(without.preciseTotalSettlement[1], data.preciseTotalSettlement[1]);
  EXPECT_EQ(without.totalSettlement[1], data.totalSettlement[1]);
}

TEST(SettlementInTime, RampLoadFollowsOlson) {
  // Construction over Tc = 1 (12.5 years); Olson's exact ramp degree at Tc = 1, the published
  // table to its 4 digits.
  Problem problem = clayOverSand();
  problem.areas[0].constructionPeriod = 12.5;
  const double factors[] = {0.1, 0.25, 0.5, 1.0, 1.5, 2.0};
  const double olson[] = {0.0238, 0.0940, 0.2623, 0.6945, 0.9124, 0.9745};
  for (const double tv : factors) problem.time.times.push_back(tv * 12.5);
  const PointInTime point = analysed(problem).timeResults->points[0];
  for (std::size_t t = 0; t < 6; ++t) EXPECT_NEAR(point.degree[t], olson[t], 5e-5) << factors[t];
}

TEST(SettlementInTime, PreloadRemovedConsolidatesBackByTheSameDegree) {
  // On a linear soil the steps superpose: placed at 0 and removed at 1 year, the settlement
  // is 1000 mm [U(Tv(t)) - U(Tv(t - 1))], both from Terzaghi's series.
  Problem problem = clayOverSand();
  problem.areas[0].removed = 1.0;
  problem.time.times = {0.5, 1.0, 2.0, 6.0};
  const ProblemData data = analysed(problem);
  const TimeResults& results = *data.timeResults;
  ASSERT_EQ(results.stageCount, 2);
  EXPECT_EQ(results.stageSigns[1], -1);
  const PointInTime& point = results.points[0];
  const double final = 1000.0;
  for (std::size_t t = 0; t < 4; ++t) {
    const double time = problem.time.times[t];
    const double expected =
        final * (consolidation::averageDegree(timeFactor(time)) -
                 (time > 1.0 ? consolidation::averageDegree(timeFactor(time - 1.0)) : 0.0));
    EXPECT_NEAR(point.settlement[t], expected, 1e-2) << time;
  }
  EXPECT_NEAR(point.finalPrimary, 0.0, 1e-9);
}

TEST(SettlementInTime, PreloadOnClayLeavesTheVirginLessTheSwelling) {
  // A normally consolidated clay (Cc 0.4, Cr 0.05, e0 1) loaded by 100 kPa and unloaded: each
  // sublayer strains CR log10(r) and swells back RR log10(r), r its stress ratio, so the final
  // settlement is (1 - Cr/Cc) of the loaded one, which the ordinary pass gives.
  Problem problem = clayOverSand();
  problem.curves[0].model = kCompressionIndices;
  problem.curves[0].compressionIndex = 0.4;
  problem.curves[0].recompressionIndex = 0.05;
  problem.curves[0].voidRatio = 1.0;
  const double loaded = analysed(problem).preciseTotalSettlement[1];
  problem.areas[0].removed = 5.0;
  problem.time.times = {100.0};
  const PointInTime point = analysed(problem).timeResults->points[0];
  EXPECT_NEAR(point.finalPrimary, loaded * (1.0 - 0.05 / 0.4), 1e-9 * loaded);
  EXPECT_NEAR(point.settlement[0], point.finalPrimary, 1e-6 * loaded);
}

TEST(SettlementInTime, DrainsCombineWithVerticalFlow) {
  // Square drains at 1.0 m, 0.0558 m across (n = 1.12838 / 0.0558 ~ 20.22), no smear:
  // U = 1 - (1 - Uv)(1 - Uh), Uh = 1 - exp(-8 Th/F(n)), Th = c_h t/d_e^2 (Carrillo, Barron).
  Problem problem = clayOverSand();
  DrainInput drain;
  drain.id = "PVD";
  drain.pattern = kSquarePattern;
  drain.spacing = 1.0;
  drain.diameter = 1.1283791670955126 / 20.0;  // n = 20
  problem.drains.push_back(drain);
  problem.time.times = {0.05, 0.2, 0.5};
  const PointInTime point = analysed(problem).timeResults->points[0];
  const double barron20 = 2.2539;  // F(20), the published value
  const double de = 1.1283791670955126;
  for (std::size_t t = 0; t < 3; ++t) {
    const double time = problem.time.times[t];
    const double uh = 1.0 - std::exp(-8.0 * 2.0 * time / (de * de) / barron20);
    const double uv = consolidation::averageDegree(timeFactor(time));
    EXPECT_NEAR(point.layerDegree[0][t], 1.0 - (1.0 - uv) * (1.0 - uh), 2e-5) << time;
  }
}

TEST(SettlementInTime, SecondaryCompressionFollowsTheEndOfPrimary) {
  // C_alpha_eps 0.01; the end of primary at 95 %: Tv = 1.12901 (published), t_p = 14.1126
  // years; at 100 years S_s = 0.01 x 10 m x log10(100/14.1126) = 85.04 mm.
  Problem problem = clayOverSand();
  problem.curves[0].secondaryForm = kStrainSecondary;
  problem.curves[0].secondaryIndex = 0.01;
  problem.time.times = {10.0, 100.0};
  const PointInTime point = analysed(problem).timeResults->points[0];
  EXPECT_EQ(point.secondary[0], 0.0);
  const double tp = 1.12901 * 12.5;
  EXPECT_NEAR(point.secondary[1], 0.01 * 10.0 * std::log10(100.0 / tp) * 1000.0, 0.02);
  EXPECT_NEAR(point.settlement[1] - point.secondary[1],
              1000.0 * consolidation::averageDegree(timeFactor(100.0)), 1e-2);
}

TEST(SettlementInTime, TwoLayersOfOneClayConsolidateAsOne) {
  // The same clay given as two layers (6 m and 4 m) is the same layer: the layered modes'
  // interface carries the flow unchanged.
  Problem problem = clayOverSand();
  problem.layers.insert(problem.layers.begin(), {1, 6.0f, 18.0f, 1, 1.0f});
  problem.layers[1].number = 2;
  problem.layers[2].number = 3;
  problem.time.times = {0.3, 3.0};
  Problem single = clayOverSand();
  single.time.times = problem.time.times;
  const PointInTime split = analysed(problem).timeResults->points[0];
  const PointInTime whole = analysed(single).timeResults->points[0];
  for (std::size_t t = 0; t < 2; ++t) EXPECT_NEAR(split.degree[t], whole.degree[t], 1e-9);
}

// Points beneath and beside an 8 m square on a silt over a nonlinear clay in contact: their
// m_v, hence their modes, differ from point to point (more sets than the cache keeps).
Problem siltOverNonlinearClay() {
  Problem problem = clayOverSand();
  problem.curves[0].model = kCompressionIndices;
  problem.curves[0].compressionIndex = 0.4;
  problem.curves[0].recompressionIndex = 0.05;
  problem.curves[0].voidRatio = 1.0;
  problem.layers.insert(problem.layers.begin(), {1, 4.0f, 17.0f, 3, 1.0f});
  problem.layers[1].number = 2;
  problem.layers[2].number = 3;
  CurveInput silt = problem.curves[0];
  silt.volumeCompressibility = 0.0004;
  silt.consolidationCoefficient = 8.0;
  problem.curves.push_back(silt);
  problem.areas[0].xLength = 8.0f;
  problem.areas[0].yLength = 8.0f;
  for (std::int32_t p = 2; p <= 9; ++p)
    problem.points.push_back({p, static_cast<float>(p), 0.5f * static_cast<float>(p), 1});
  problem.time.times = {0.1, 1.0, 10.0};
  problem.time.isochroneTimes = {0.5};
  return problem;
}

// All the loads of an analysed problem as one stage placed at time 0.
std::vector<consolidation::LoadStage> oneStage(const ProblemData& data) {
  consolidation::LoadStage stage{{}, {}, {}};
  stage.depthStress.resize(data.pointCount, data.depthPointCount);
  stage.sublayerStress.resize(data.pointCount, data.sublayerCount);
  for (std::int32_t p = 1; p <= data.pointCount; ++p) {
    for (std::int32_t k = 1; k <= data.depthPointCount; ++k)
      stage.depthStress[p][k] = depthPointStressIncrease(data, p, k);
    for (std::int32_t s = 1; s <= data.sublayerCount; ++s)
      stage.sublayerStress[p][s] = averageStressIncrease(data, p, s);
  }
  return {stage};
}

TEST(SettlementInTime, AnyNumberOfThreadsGivesTheSameBits) {
  // The points settled on one thread and on several.
  ProblemData data = analysed(siltOverNonlinearClay());
  const std::vector<consolidation::LoadStage> stages = oneStage(data);
  ASSERT_FALSE(consolidation::settleInTime(data, stages, 1));
  const TimeResults one = *data.timeResults;
  for (const std::int32_t threads : {2, 5}) {
    ASSERT_FALSE(consolidation::settleInTime(data, stages, threads));
    for (std::size_t p = 0; p < one.points.size(); ++p) {
      EXPECT_EQ(data.timeResults->points[p].settlement, one.points[p].settlement) << threads;
      EXPECT_EQ(data.timeResults->points[p].isochrones, one.points[p].isochrones) << threads;
    }
  }
}

TEST(SettlementInTime, PointsMadeTogetherGiveTheBitsOfPointsMadeAlone) {
  // Each point's consolidation made with all the points, with them in reverse order and
  // alone: the same bits of settlement and of excess pore pressure. In the first profile the
  // points share the clay's modes (one soil with c_v given) and point 9 settles from the
  // clay's second layer at 4 m, so that the excess above it is 0; in the second each point
  // has modes of its own.
  Problem shared = clayOverSand();
  shared.layers.insert(shared.layers.begin(), {1, 4.0f, 18.0f, 1, 1.0f});
  shared.layers[1].number = 2;
  shared.layers[2].number = 3;
  shared.areas[0].xLength = 8.0f;
  shared.areas[0].yLength = 8.0f;
  for (std::int32_t p = 2; p <= 9; ++p)
    shared.points.push_back(
        {p, 0.7f * static_cast<float>(p), 0.3f * static_cast<float>(p), p == 9 ? 2 : 1});
  for (const Problem& problem : {shared, siltOverNonlinearClay()}) {
    const ProblemData data = analysed(problem);
    const std::vector<consolidation::LoadStage> stages = oneStage(data);
    const std::vector<consolidation::LoadStep> steps = consolidation::loadSteps(stages);
    const auto drainage =
        std::get<consolidation::ProfileDrainage>(consolidation::profileDrainage(data));
    const auto drains =
        std::get<std::vector<consolidation::DrainLayout>>(consolidation::drainLayouts(data));
    const std::vector<double> times = {0.01, 0.3, 3.0};
    std::vector<consolidation::PointSteps> shares(static_cast<std::size_t>(data.pointCount));
    std::vector<consolidation::ConsolidatingPoint> points;
    for (std::int32_t p = 1; p <= data.pointCount; ++p) {
      consolidation::PointSteps& point = shares[static_cast<std::size_t>(p - 1)];
      ASSERT_FALSE(consolidation::pointSteps(data, stages, steps, p, point));
      points.push_back(
          {p, &point,
           consolidation::radialRates(data, drains, consolidation::layerProperties(data, point))});
    }
    const auto made = [&](const std::vector<consolidation::ConsolidatingPoint>& together) {
      consolidation::StackCache cache(1);
      auto models = consolidation::PointConsolidation::make(data, drainage, stages, steps, together,
                                                            0.01, times, cache);
      std::vector<consolidation::PointConsolidation> kept;
      for (auto& model : models) kept.push_back(std::get<consolidation::PointConsolidation>(model));
      return kept;
    };
    const auto all = made(points);
    const auto reversed = made({points.rbegin(), points.rend()});
    for (std::size_t p = 0; p < points.size(); ++p) {
      const auto alone = made({points[p]});
      for (const auto* model : {&all[p], &reversed[points.size() - 1 - p]})
        for (std::size_t t = 0; t < times.size(); ++t) {
          const consolidation::Reached expected = alone[0].reachedAtAnswer(t);
          const consolidation::Reached reached = model->reachedAtAnswer(t);
          EXPECT_EQ(reached.total, expected.total) << p << " " << t;
          EXPECT_EQ(reached.layers, expected.layers) << p << " " << t;
          for (std::int32_t k = 1; k <= data.depthPointCount; ++k)
            EXPECT_EQ(model->excessPressure(k, times[t]), alone[0].excessPressure(k, times[t]))
                << p << " " << t << " " << k;
        }
    }
    EXPECT_GT(all[0].reachedAtAnswer(2).total, 0.0);
  }
}

TEST(SettlementInTime, AnAnswerTooLargeToKeepStopsBeforeItIsComputed) {
  // 200 points x 100000 times x (3 + 2 layers) = 1e8 values, beyond the 64 Mi the engine keeps.
  Problem problem = clayOverSand();
  for (std::int32_t p = 2; p <= 200; ++p)
    problem.points.push_back({p, static_cast<float>(p), 0.0f, 1});
  problem.time.firstTime = 0.01;
  problem.time.lastTime = 100.0;
  problem.time.timeCount = 100000;
  ProblemData data;
  veldor::testing::CapturedRun run;
  std::vector<Issue> issues;
  ASSERT_FALSE(prepareProblem(problem, data, run.outputs, issues));
  const RunStop stop = analyseReadProblem(data, run.outputs);
  EXPECT_EQ(stop.status, 15);
  EXPECT_FALSE(data.timeResults);
  std::string written;
  for (const auto* output : {&run.report, &run.message, &run.console})
    for (const std::string& line : output->lines) written += line + "\n";
  std::transform(written.begin(), written.end(), written.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  EXPECT_NE(written.find("FEWER TIMES"), std::string::npos) << written;
}

}  // namespace
