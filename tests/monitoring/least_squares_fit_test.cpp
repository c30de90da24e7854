#include "monitoring/least_squares_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "consolidation/uniform_consolidation.h"
#include "terzaghi_readings.h"

namespace veldor::monitoring {
namespace {

LeastSquaresFit fit(const SettlementModel& model, const std::vector<Reading>& readings,
                    const std::vector<double>& initial, const FitOptions& options = {}) {
  auto result = fitLeastSquares(model, readings, initial, options);
  if (auto* issue = std::get_if<Issue>(&result)) {
    ADD_FAILURE() << issue->field << ": " << issue->message;
    return {};
  }
  return std::get<LeastSquaresFit>(result);
}

// Five readings y = 2.1, 3.9, 6.2, 7.8, 10.1 at t = 1..5. By hand, the straight line: mean t 3,
// mean y 6.02, Sxx = 10, Sxy = 19.9, slope 1.99, intercept 0.05; residuals 0.06, -0.13, 0.18,
// -0.21, 0.10, sum of squares 0.107, s^2 = 0.107/3; standard errors s sqrt(1/5 + 9/10) and
// s/sqrt(10). Through the origin, S = c t with c held positive (fitted as ln c):
// c = sum t y/sum t^2 = 110.2/55, s^2 = (its sum of squares, computed below)/4 and standard
// error s/sqrt(55), which the first-order transform from ln c reproduces exactly. The fit
// stops once a step changes the sum by 1e-15 of it or less, some 1e-12 short of the minimum.
TEST(LeastSquaresFit, LinearModelsGiveTheOrdinaryLeastSquares) {
  const std::vector<Reading> readings{{1, 2.1}, {2, 3.9}, {3, 6.2}, {4, 7.8}, {5, 10.1}};
  const SettlementModel line = [](std::span<const double> p, double t) { return p[0] + p[1] * t; };
  const LeastSquaresFit straight = fit(line, readings, {0.0, 1.0});
  EXPECT_TRUE(straight.converged());
  EXPECT_NEAR(straight.parameters[0], 0.05, 1e-10);
  EXPECT_NEAR(straight.parameters[1], 1.99, 1e-10);
  const double s = std::sqrt(0.107 / 3.0);
  EXPECT_NEAR(straight.standardErrors[0], s * std::sqrt(1.1), 1e-9);
  EXPECT_NEAR(straight.standardErrors[1], s / std::sqrt(10.0), 1e-9);
  const double residuals[] = {0.06, -0.13, 0.18, -0.21, 0.10};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(straight.residuals[i], residuals[i], 1e-10);
  EXPECT_NEAR(straight.rootMeanSquareError, std::sqrt(0.107 / 5.0), 1e-12);

  const SettlementModel proportional = [](std::span<const double> p, double t) { return p[0] * t; };
  FitOptions positive;
  positive.positive = {true};
  const LeastSquaresFit origin = fit(proportional, readings, {0.5}, positive);
  EXPECT_TRUE(origin.converged());
  const double c = 110.2 / 55.0;
  EXPECT_NEAR(origin.parameters[0], c, 1e-10);
  double sum = 0.0;
  for (const Reading& r : readings)
    sum += (r.settlement - c * r.time) * (r.settlement - c * r.time);
  EXPECT_NEAR(origin.standardErrors[0], std::sqrt(sum / 4.0) / std::sqrt(55.0), 1e-9);
}

// The layer's settlement S_f U(c_v t/H^2), S_f and c_v held positive, H = 3 m draining one
// way: exact readings made with S_f = 0.25 m and c_v = 1.5 m^2/year give both back from a
// start far off.
SettlementModel terzaghiModel(double pathSquared) {
  return [pathSquared](std::span<const double> p, double t) {
    return p[0] * consolidation::averageDegree(p[1] * t / pathSquared);
  };
}

TEST(LeastSquaresFit, RecoversTerzaghiWithoutNoise) {
  const auto readings = terzaghiReadings(0.25, 1.5 / 9.0, 0.25, 0.25, 24);
  FitOptions options;
  options.positive = {true, true};
  const LeastSquaresFit result = fit(terzaghiModel(9.0), readings, {0.1, 0.2}, options);
  EXPECT_TRUE(result.converged());
  EXPECT_NEAR(result.parameters[0], 0.25, 1e-6 * 0.25);
  EXPECT_NEAR(result.parameters[1], 1.5, 1e-6 * 1.5);
  EXPECT_LT(result.rootMeanSquareError, 1e-12);
  EXPECT_LE(result.iterations, 100);
}

// The same readings with the fixed noise pattern of amplitude 2 mm added: the fit lands within
// three standard errors of the values that made them, and its root-mean-square error near the
// pattern's own (a uniform spread of amplitude 2 mm has 2/sqrt(3) = 1.15 mm).
TEST(LeastSquaresFit, RecoversTerzaghiWithinItsStandardErrors) {
  auto readings = terzaghiReadings(0.25, 1.5 / 9.0, 0.25, 0.25, 24);
  const std::vector<double> noise = fixedNoise(24, 0.002);
  for (std::size_t i = 0; i < readings.size(); ++i) readings[i].settlement += noise[i];
  FitOptions options;
  options.positive = {true, true};
  const LeastSquaresFit result = fit(terzaghiModel(9.0), readings, {0.1, 0.2}, options);
  EXPECT_TRUE(result.converged());
  EXPECT_GT(result.standardErrors[0], 0.0);
  EXPECT_GT(result.standardErrors[1], 0.0);
  EXPECT_NEAR(result.parameters[0], 0.25, 3.0 * result.standardErrors[0]);
  EXPECT_NEAR(result.parameters[1], 1.5, 3.0 * result.standardErrors[1]);
  EXPECT_NEAR(result.rootMeanSquareError, 0.002 / std::sqrt(3.0), 0.0005);
  // Deterministic: a second fit gives the same bits.
  const LeastSquaresFit again = fit(terzaghiModel(9.0), readings, {0.1, 0.2}, options);
  EXPECT_EQ(again.parameters, result.parameters);
  EXPECT_EQ(again.standardErrors, result.standardErrors);
}

TEST(LeastSquaresFit, RunningOutOfIterationsIsAValue) {
  const auto readings = terzaghiReadings(0.25, 1.5 / 9.0, 0.25, 0.25, 24);
  FitOptions options;
  options.positive = {true, true};
  options.maximumIterations = 2;
  const LeastSquaresFit result = fit(terzaghiModel(9.0), readings, {0.01, 20.0}, options);
  EXPECT_FALSE(result.converged());
  ASSERT_TRUE(result.nonConvergence.has_value());
  EXPECT_EQ(result.nonConvergence->status, 15);
  EXPECT_EQ(result.nonConvergence->field, "maximum iterations");
  EXPECT_EQ(result.iterations, 2);
  EXPECT_TRUE(std::isnan(result.standardErrors[0]));
  EXPECT_EQ(result.residuals.size(), readings.size());
}

TEST(LeastSquaresFit, ErrorsNameTheValue) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Reading> good{{1, 2.1}, {2, 3.9}, {3, 6.2}, {4, 7.8}, {5, 10.1}};
  const SettlementModel line = [](std::span<const double> p, double t) { return p[0] + p[1] * t; };
  // Not finite at t = 3, where it divides by 0.
  const SettlementModel pole = [](std::span<const double> p, double t) {
    return p[0] / (t - 3.0) + p[1];
  };
  const SettlementModel ignoresSecond = [](std::span<const double> p, double t) {
    return p[0] * t;
  };
  struct Case {
    const char* what;
    const SettlementModel& model;
    std::vector<Reading> readings;
    std::vector<double> initial;
    std::vector<bool> positive;
    int iterations;
    std::string field;
  };
  const Case cases[] = {
      {"no parameters", line, good, {}, {}, 100, "parameters"},
      {"flags of another length", line, good, {1, 1}, {true}, 100, "positive"},
      {"initial not a number", line, good, {kNaN, 1}, {}, 100, "parameters/1"},
      {"positive starting at 0", line, good, {1, 0}, {false, true}, 100, "parameters/2"},
      {"no iterations", line, good, {1, 1}, {}, 0, "maximum iterations"},
      {"as many readings as parameters", line, {{1, 1}, {2, 2}}, {1, 1}, {}, 100, "readings"},
      {"times decreasing", line, {{1, 1}, {3, 2}, {2, 3}}, {1, 1}, {}, 100, "readings/3/time"},
      {"settlement infinite",
       line,
       {{1, 1}, {2, HUGE_VAL}, {3, 3}},
       {1, 1},
       {},
       100,
       "readings/2/settlement"},
      {"model not finite at a reading", pole, good, {1, 1}, {}, 100, "readings/3/time"},
      // (1e200 - 1)^2 overflows.
      {"residual too large",
       line,
       {{1, 1}, {2, 1e200}, {3, 3}},
       {0, 1},
       {},
       100,
       "readings/2/settlement"},
      {"a parameter without effect", ignoresSecond, good, {1, 1}, {}, 100, "parameters/2"},
  };
  for (const Case& c : cases) {
    FitOptions options;
    options.positive = c.positive;
    options.maximumIterations = c.iterations;
    const auto result = fitLeastSquares(c.model, c.readings, c.initial, options);
    ASSERT_TRUE(std::holds_alternative<Issue>(result)) << c.what;
    const Issue& issue = std::get<Issue>(result);
    EXPECT_EQ(issue.status, 15) << c.what;
    EXPECT_EQ(issue.item(), "problem") << c.what;
    EXPECT_EQ(issue.field, c.field) << c.what;
    EXPECT_FALSE(issue.message.empty()) << c.what;
  }
}

}  // namespace
}  // namespace veldor::monitoring
