#include "consolidation/layered_consolidation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "consolidation/profile_consolidation.h"
#include "consolidation/ramp_decay.h"
#include "consolidation/uniform_consolidation.h"

namespace veldor::consolidation {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

LayeredConsolidation solverOf(const std::vector<ConsolidatingLayer>& layers, bool topOpen,
                              bool baseOpen, double shortestTime) {
  auto made = LayeredConsolidation::make(layers, topOpen, baseOpen, shortestTime);
  EXPECT_TRUE(std::holds_alternative<LayeredConsolidation>(made));
  return std::get<LayeredConsolidation>(std::move(made));
}

ModalExcess excessOf(const LayeredConsolidation& solver, const std::vector<double>& depths,
                     const std::vector<double>& values) {
  auto projected = solver.project(depths, values);
  EXPECT_TRUE(std::holds_alternative<ModalExcess>(projected));
  return std::get<ModalExcess>(std::move(projected));
}

// ---------------------------------------------------------------------------------------------
// One layer against the single-layer solutions (uniform_consolidation.h and
// profile_consolidation.h: Terzaghi's series and the images of the drained faces, an
// independent method).

struct Faces {
  bool topOpen;
  bool baseOpen;
  Drainage drainage;
};

constexpr Faces kFaces[] = {{true, false, Drainage::kTop},
                            {false, true, Drainage::kBase},
                            {true, true, Drainage::kTopAndBase}};

constexpr double kThickness = 4.0;
constexpr double kCoefficient = 0.3;

double drainagePath(const Faces& faces) {
  return faces.topOpen && faces.baseOpen ? kThickness / 2.0 : kThickness;
}

// Z from the nearest drained face over H_dr.
double drainedRatio(double depth, const Faces& faces) {
  if (!faces.baseOpen) return depth / kThickness;
  if (!faces.topOpen) return (kThickness - depth) / kThickness;
  return std::min(depth, kThickness - depth) / (kThickness / 2.0);
}

std::vector<double> timeFactors() {
  std::vector<double> found;
  for (double tv = 1e-3; tv <= 3.0; tv *= 1.25) found.push_back(tv);
  return found;
}

TEST(LayeredConsolidation, OneLayerWithUniformExcessIsTerzaghis) {
  for (const Faces& faces : kFaces) {
    const double path = drainagePath(faces);
    const auto solver = solverOf({{kThickness, kCoefficient, 2e-3}}, faces.topOpen, faces.baseOpen,
                                 1e-3 * path * path / kCoefficient);
    const ModalExcess excess = excessOf(solver, {0.0, kThickness}, {50.0, 50.0});
    for (double tv : timeFactors()) {
      const double time = tv * path * path / kCoefficient;
      EXPECT_NEAR(solver.averageDegree(excess, time), averageDegree(tv), 2e-15) << tv;
      for (double depth = 0.0; depth <= kThickness; depth += 0.25) {
        EXPECT_NEAR(solver.porePressure(excess.coefficients, depth, time) / 50.0,
                    excessPorePressure(drainedRatio(depth, faces), tv), 5e-15)
            << tv << " " << depth;
      }
    }
    // The published time factor for 90 %.
    EXPECT_NEAR(solver.timeForDegree(excess, 0.9) * kCoefficient / (path * path), 0.84809, 5e-6);
  }
}

TEST(LayeredConsolidation, OneLayerWithProfiledExcessIsTheProfileSolution) {
  const std::vector<double> depths{0.0, 1.0, 2.5, kThickness};
  const std::vector<double> values{10.0, 80.0, 30.0, 0.0};
  for (const Faces& faces : kFaces) {
    const double path = drainagePath(faces);
    const auto solver = solverOf({{kThickness, kCoefficient, 7.0}}, faces.topOpen, faces.baseOpen,
                                 1e-3 * path * path / kCoefficient);
    const ModalExcess excess = excessOf(solver, depths, values);
    auto made = InitialExcess::make(1, depths, values, faces.drainage);
    const InitialExcess profile = std::get<InitialExcess>(made);
    for (double tv : timeFactors()) {
      const double time = tv * path * path / kCoefficient;
      EXPECT_NEAR(solver.averageDegree(excess, time), averageDegree(profile, tv), 2e-15) << tv;
      for (double depth = 0.0; depth <= kThickness; depth += 0.25) {
        EXPECT_NEAR(solver.porePressure(excess.coefficients, depth, time),
                    excessPorePressure(profile, depth, tv), 80.0 * 5e-15)
            << tv << " " << depth;
      }
    }
  }
}

// A layer split into three identical ones has the same modes and answers (measured within
// 7e-16 relative in the rates, 9e-16 of the peak in the pressures).
TEST(LayeredConsolidation, SplittingALayerChangesNothing) {
  const std::vector<double> depths{0.0, 2.2, 6.0};
  const std::vector<double> values{90.0, 40.0, 15.0};
  for (const Faces& faces : kFaces) {
    const auto whole = solverOf({{6.0, 0.8, 3e-3}}, faces.topOpen, faces.baseOpen, 0.01);
    const auto split = solverOf({{1.0, 0.8, 3e-3}, {2.0, 0.8, 3e-3}, {3.0, 0.8, 3e-3}},
                                faces.topOpen, faces.baseOpen, 0.01);
    ASSERT_EQ(whole.modeCount(), split.modeCount());
    for (std::size_t j = 0; j < whole.modeCount(); ++j) {
      EXPECT_NEAR(split.rate(j) / whole.rate(j), 1.0, 4e-15) << j;
    }
    const ModalExcess a = excessOf(whole, depths, values);
    const ModalExcess b = excessOf(split, depths, values);
    const std::vector<double> da = whole.modeIntegrals(0.5, 4.0);
    const std::vector<double> db = split.modeIntegrals(0.5, 4.0);
    for (double time : {0.01, 0.1, 1.0, 10.0}) {
      EXPECT_NEAR(whole.averageDegree(a, time), split.averageDegree(b, time), 2e-15);
      for (double depth = 0.0; depth <= 6.0; depth += 0.5) {
        EXPECT_NEAR(whole.porePressure(a.coefficients, depth, time),
                    split.porePressure(b.coefficients, depth, time), 90.0 * 3e-15)
            << time << " " << depth;
      }
      double meanA = 0.0;
      double meanB = 0.0;
      for (std::size_t j = 0; j < whole.modeCount(); ++j) {
        meanA += a.coefficients[j] * std::exp(-whole.rate(j) * time) * da[j];
        meanB += b.coefficients[j] * std::exp(-split.rate(j) * time) * db[j];
      }
      EXPECT_NEAR(meanA, meanB, 90.0 * 3e-15) << time;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Schiffman and Stein (1970), four layers drained at top and base, uniform initial excess.

const std::vector<ConsolidatingLayer> kFourLayers{{10.0, 0.0411, 3.07e-3},
                                                  {20.0, 0.1918, 1.95e-3},
                                                  {30.0, 0.0548, 9.74e-4},
                                                  {20.0, 0.0686, 1.95e-3}};

// Crank-Nicolson finite volumes on nodes dz apart in each layer (nodes on the interfaces), the
// flow k (u_a - u_b)/dz between neighbours with k = c_v m_v, storage m_v dz/2 on each side of a
// node; u = 0 at the open top and base. Backward Euler for the first steps damps the jump at
// the faces. Answers u at the nodes at each time asked, and the degree
// 1 - sum(storage u)/integral(m_v u0) for a uniform u0 = 1.
class FiniteVolumes {
 public:
  FiniteVolumes(const std::vector<ConsolidatingLayer>& layers, double dz) {
    for (const auto& layer : layers) {
      const auto cells = static_cast<int>(std::lround(layer.thickness / dz));
      for (int c = 0; c < cells; ++c) {
        conductance_.push_back(layer.coefficient * layer.storage / dz);
        cellStorage_.push_back(layer.storage * dz / 2.0);
      }
      storedExcess_ += layer.storage * layer.thickness;
    }
    const std::size_t nodes = conductance_.size() + 1;
    storage_.assign(nodes, 0.0);
    for (std::size_t c = 0; c < conductance_.size(); ++c) {
      storage_[c] += cellStorage_[c];
      storage_[c + 1] += cellStorage_[c];
    }
    u_.assign(nodes, 1.0);
    u_.front() = 0.0;
    u_.back() = 0.0;
  }

  void step(double dt, double implicitness) {
    const std::size_t n = u_.size() - 2;  // the unknown nodes 1..n
    std::vector<double> lower(n), diagonal(n), upper(n), right(n);
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t p = i + 1;
      const double west = conductance_[p - 1];
      const double east = conductance_[p];
      const double flow = west * (u_[p - 1] - u_[p]) + east * (u_[p + 1] - u_[p]);
      right[i] = storage_[p] / dt * u_[p] + (1.0 - implicitness) * flow;
      diagonal[i] = storage_[p] / dt + implicitness * (west + east);
      lower[i] = -implicitness * west;
      upper[i] = -implicitness * east;
    }
    for (std::size_t i = 1; i < n; ++i) {
      const double factor = lower[i] / diagonal[i - 1];
      diagonal[i] -= factor * upper[i - 1];
      right[i] -= factor * right[i - 1];
    }
    u_[n] = right[n - 1] / diagonal[n - 1];
    for (std::size_t i = n - 1; i-- > 0;)
      u_[i + 1] = (right[i] - upper[i] * u_[i + 2]) / diagonal[i];
  }

  double degree() const {
    double stored = 0.0;
    for (std::size_t p = 0; p < u_.size(); ++p) stored += storage_[p] * u_[p];
    return 1.0 - stored / storedExcess_;
  }
  double at(std::size_t node) const { return u_[node]; }

 private:
  std::vector<double> conductance_;
  std::vector<double> cellStorage_;
  std::vector<double> storage_;
  std::vector<double> u_;
  double storedExcess_ = 0.0;
};

TEST(LayeredConsolidation, SchiffmanAndSteinsFourLayers) {
  const auto solver = solverOf(kFourLayers, true, true, 10.0);
  const ModalExcess excess = excessOf(solver, {0.0, 80.0}, {1.0, 1.0});
  // Published degrees of settlement, to 3 digits.
  const double times[] = {740.0, 2930.0, 7195.0};
  const double published[] = {0.252, 0.507, 0.758};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(solver.averageDegree(excess, times[i]), published[i], 5e-4) << times[i];
  }

  // Against finite volumes 0.05 ft apart, time steps of 0.2 day (they agree to 1.4e-6).
  constexpr double kSpacing = 0.05;
  FiniteVolumes grid(kFourLayers, kSpacing);
  for (int s = 0; s < 200; ++s) grid.step(1e-3, 1.0);
  double time = 0.2;
  for (double wanted : times) {
    while (time < wanted - 0.1) {
      grid.step(0.2, 0.5);
      time += 0.2;
    }
    EXPECT_NEAR(solver.averageDegree(excess, wanted), grid.degree(), 1e-5) << wanted;
    for (double depth : {2.0, 10.0, 17.5, 30.0, 44.0, 60.0, 71.0}) {
      const auto node = static_cast<std::size_t>(std::lround(depth / kSpacing));
      EXPECT_NEAR(solver.porePressure(excess.coefficients, depth, wanted), grid.at(node), 1e-5)
          << wanted << " " << depth;
    }
  }

  // The degree's inverse.
  for (int i = 0; i < 3; ++i) {
    const double degree = solver.averageDegree(excess, times[i]);
    EXPECT_NEAR(solver.timeForDegree(excess, degree) / times[i], 1.0, 1e-12);
  }
}

// Contrasts of 1e5 in c_v and 5e4 in m_v, with a thin stiff layer: at the earliest time the
// drainage has reached only about 3 sqrt(c_v t) into the soil next to an open face (0.003 and
// 0.3 here), so everywhere beyond the modes must give back the initial excess exactly (which
// needs the weight m_v in the coefficients and the flow's continuity at each interface), and
// the degree must rise with time.
TEST(LayeredConsolidation, StrongContrastsKeepTheInitialExcessAwayFromTheFaces) {
  const std::vector<ConsolidatingLayer> layers{
      {1.0, 1e-4, 1e-2}, {5.0, 10.0, 1e-4}, {0.01, 1.0, 1.0}, {3.0, 1e-3, 5.0}};
  for (const Faces& faces : kFaces) {
    const auto solver = solverOf(layers, faces.topOpen, faces.baseOpen, 1e-3);
    ASSERT_EQ(solver.modeCount(), kMostStackModes);
    const double early = solver.earliestTime();
    EXPECT_LT(early, 0.011);
    const ModalExcess excess = excessOf(solver, {0.0, 9.01}, {1.0, 1.0});
    for (double depth = 0.05; depth < 8.9; depth += 0.37) {
      EXPECT_NEAR(solver.porePressure(excess.coefficients, depth, early), 1.0, 1e-10) << depth;
    }
    double previous = 0.0;
    for (double time = early; time < 1e7; time *= 1.5) {
      const double degree = solver.averageDegree(excess, time);
      EXPECT_GE(degree, previous) << time;
      previous = degree;
    }
  }
}

// The mean excess over a sublayer from the modes' integrals, against Simpson's rule over the
// pore pressure across it (depths crossing two interfaces).
TEST(LayeredConsolidation, ModeIntegralsGiveTheMeanOverASublayer) {
  const auto solver = solverOf(kFourLayers, true, false, 50.0);
  const ModalExcess excess = excessOf(solver, {0.0, 25.0, 80.0}, {40.0, 100.0, 20.0});
  const double top = 7.0;
  const double bottom = 34.0;
  const std::vector<double> integrals = solver.modeIntegrals(top, bottom);
  for (double time : {50.0, 900.0, 20000.0}) {
    double byModes = 0.0;
    for (std::size_t j = 0; j < solver.modeCount(); ++j) {
      byModes += excess.coefficients[j] * std::exp(-solver.rate(j) * time) * integrals[j];
    }
    // Simpson on each layer's part separately: the pressure's slope jumps at the interfaces.
    double bySimpson = 0.0;
    for (auto [from, to] : {std::pair{7.0, 10.0}, {10.0, 30.0}, {30.0, 34.0}}) {
      constexpr int kPieces = 2000;
      const double h = (to - from) / kPieces;
      double sum = 0.0;
      for (int k = 0; k <= kPieces; ++k) {
        const double weight = k == 0 || k == kPieces ? 1.0 : (k % 2 == 1 ? 4.0 : 2.0);
        sum += weight * solver.porePressure(excess.coefficients, from + k * h, time);
      }
      bySimpson += sum * h / 3.0;
    }
    EXPECT_NEAR(byModes / (bottom - top), bySimpson / (bottom - top), 1e-9) << time;
  }
  for (double entry : solver.modeIntegrals(-1.0, 3.0)) EXPECT_TRUE(std::isnan(entry));
  for (double entry : solver.modeIntegrals(5.0, 4.0)) EXPECT_TRUE(std::isnan(entry));
  for (double entry : solver.modeIntegrals(5.0, 81.0)) EXPECT_TRUE(std::isnan(entry));
}

// ---------------------------------------------------------------------------------------------
// The ramp factor against Simpson's rule over exp(-lambda s).

double simpsonRampFactor(double rate, double time, double period) {
  const double from = std::max(0.0, time - period);
  constexpr int kPieces = 200000;
  const double h = (time - from) / kPieces;
  double sum = 0.0;
  for (int k = 0; k <= kPieces; ++k) {
    const double weight = k == 0 || k == kPieces ? 1.0 : (k % 2 == 1 ? 4.0 : 2.0);
    sum += weight * std::exp(-rate * (from + k * h));
  }
  return sum * h / 3.0 / period;
}

TEST(RampMeanDecay, MatchesDirectIntegration) {
  const double period = 2.0;
  for (double product = 1e-12; product <= 1e3; product *= 10.0) {
    const double rate = product / period;
    for (double time : {0.3, 2.0, 2.5, 7.0}) {
      const double expected = simpsonRampFactor(rate, time, period);
      EXPECT_NEAR(rampMeanDecay(rate, time, period), expected, 1e-11 * expected)
          << product << " " << time;
    }
  }
  EXPECT_DOUBLE_EQ(rampMeanDecay(0.7, 3.0, 0.0), std::exp(-2.1));
  EXPECT_EQ(rampMeanDecay(0.7, 0.0, 1.0), 0.0);
  EXPECT_TRUE(std::isnan(rampMeanDecay(0.7, -1.0, 1.0)));
  EXPECT_TRUE(std::isnan(rampMeanDecay(0.7, 1.0, kNaN)));
}

// A single layer under a ramp, summed by the caller from the modes: Olson's published degrees
// at Tc = 1 (4 digits), and rampAverageDegree (his series in closed form) to the modes left
// out, about 1/M^3 for the last M kept (8e-10 measured).
TEST(RampMeanDecay, GivesOlsonsRampDegreeThroughTheModes) {
  const auto solver = solverOf({{1.0, 1.0, 1.0}}, true, false, 1e-4);
  const ModalExcess excess = excessOf(solver, {0.0, 1.0}, {1.0, 1.0});
  const double tvs[] = {0.1, 0.25, 0.5, 1.0, 1.5, 2.0};
  const double published[] = {0.0238, 0.0940, 0.2623, 0.6945, 0.9124, 0.9745};
  for (int i = 0; i < 6; ++i) {
    double remaining = 0.0;
    const std::vector<double> whole = solver.modeIntegrals(0.0, 1.0);
    for (std::size_t j = 0; j < solver.modeCount(); ++j) {
      remaining += excess.coefficients[j] * whole[j] * rampMeanDecay(solver.rate(j), tvs[i], 1.0);
    }
    const double degree = std::min(tvs[i], 1.0) - remaining / excess.storedExcess;
    EXPECT_NEAR(degree, published[i], 5e-5) << tvs[i];
    EXPECT_NEAR(degree, rampAverageDegree(tvs[i], 1.0), 2e-9) << tvs[i];
  }
}

// ---------------------------------------------------------------------------------------------
// Errors.

TEST(LayeredConsolidation, RefusesBadStacks) {
  const ConsolidatingLayer good{2.0, 0.1, 1e-3};
  struct Case {
    std::vector<ConsolidatingLayer> layers;
    bool topOpen;
    bool baseOpen;
    double shortestTime;
    ItemKind kind;
    std::int32_t index;
    std::string field;
  };
  const Case cases[] = {
      {{}, true, true, 1.0, ItemKind::kProblem, 0, "layers"},
      {{good, {0.0, 0.1, 1e-3}}, true, true, 1.0, ItemKind::kLayer, 2, "thickness"},
      {{good, {kNaN, 0.1, 1e-3}}, true, true, 1.0, ItemKind::kLayer, 2, "thickness"},
      {{{-1.0, 0.1, 1e-3}}, true, true, 1.0, ItemKind::kLayer, 1, "thickness"},
      {{good, good, {2.0, 0.0, 1e-3}}, true, true, 1.0, ItemKind::kLayer, 3, "coefficient"},
      {{{2.0, kInfinity, 1e-3}}, true, true, 1.0, ItemKind::kLayer, 1, "coefficient"},
      {{{2.0, 0.1, -1e-3}}, true, true, 1.0, ItemKind::kLayer, 1, "storage"},
      {{good, {2.0, 0.1, kNaN}}, true, true, 1.0, ItemKind::kLayer, 2, "storage"},
      {{good}, false, false, 1.0, ItemKind::kProblem, 0, "drainage"},
      {{good}, true, false, 0.0, ItemKind::kProblem, 0, "shortestTime"},
      {{good}, true, false, kNaN, ItemKind::kProblem, 0, "shortestTime"},
      {{good}, true, false, kInfinity, ItemKind::kProblem, 0, "shortestTime"},
  };
  for (const Case& c : cases) {
    const auto made = LayeredConsolidation::make(c.layers, c.topOpen, c.baseOpen, c.shortestTime);
    ASSERT_TRUE(std::holds_alternative<Issue>(made)) << c.field;
    const Issue& issue = std::get<Issue>(made);
    EXPECT_EQ(issue.status, 15);
    EXPECT_EQ(issue.kind, c.kind) << c.field;
    EXPECT_EQ(issue.index, c.index) << c.field;
    EXPECT_EQ(issue.field, c.field);
  }
}

TEST(LayeredConsolidation, RefusesBadProfiles) {
  const auto solver = solverOf({{2.0, 0.1, 1e-3}, {3.0, 0.2, 1e-3}}, true, false, 1.0);
  struct Case {
    std::vector<double> depths;
    std::vector<double> values;
    std::string field;
  };
  const Case cases[] = {
      {{0.0}, {1.0}, "depths"},
      {{0.0, 5.0}, {1.0}, "values"},
      {{-0.1, 5.0}, {1.0, 1.0}, "depths/1"},
      {{0.0, 5.5}, {1.0, 1.0}, "depths/2"},
      {{0.0, 3.0, 3.0}, {1.0, 1.0, 1.0}, "depths/3"},
      {{0.0, kNaN, 4.0}, {1.0, 1.0, 1.0}, "depths/2"},
      {{0.0, 5.0}, {1.0, kInfinity}, "values/2"},
  };
  for (const Case& c : cases) {
    const auto projected = solver.project(c.depths, c.values);
    ASSERT_TRUE(std::holds_alternative<Issue>(projected)) << c.field;
    const Issue& issue = std::get<Issue>(projected);
    EXPECT_EQ(issue.status, 15);
    EXPECT_EQ(issue.field, c.field);
  }
  // A profile of both signs (a load step that both loads and unloads) is the difference of
  // two of one sign, the projection being linear: {1, -1, 1} = {2, 2, 2} - {1, 3, 1}.
  const ModalExcess mixed = excessOf(solver, {0.0, 2.0, 5.0}, {1.0, -1.0, 1.0});
  const ModalExcess high = excessOf(solver, {0.0, 2.0, 5.0}, {2.0, 2.0, 2.0});
  const ModalExcess low = excessOf(solver, {0.0, 2.0, 5.0}, {1.0, 3.0, 1.0});
  for (std::size_t j = 0; j < mixed.coefficients.size(); ++j)
    EXPECT_NEAR(mixed.coefficients[j], high.coefficients[j] - low.coefficients[j], 1e-12) << j;
  // Nothing to consolidate: every coefficient 0, and no degree.
  const ModalExcess none = excessOf(solver, {0.0, 5.0}, {0.0, 0.0});
  for (const double c : none.coefficients) EXPECT_EQ(c, 0.0);
  EXPECT_EQ(none.storedExcess, 0.0);
  EXPECT_TRUE(std::isnan(solver.averageDegree(none, 2.0)));
  // Answers outside their domain are NaN, never a number.
  const ModalExcess excess = excessOf(solver, {0.0, 5.0}, {1.0, 1.0});
  EXPECT_TRUE(std::isnan(solver.porePressure(excess.coefficients, 5.1, 2.0)));
  EXPECT_TRUE(std::isnan(solver.porePressure(excess.coefficients, 1.0, 0.5)));
  EXPECT_TRUE(std::isnan(solver.porePressure({}, 1.0, 2.0)));
  EXPECT_TRUE(std::isnan(solver.averageDegree(excess, 0.5)));
  EXPECT_TRUE(std::isnan(solver.averageDegree(excess, -1.0)));
  EXPECT_EQ(solver.averageDegree(excess, 0.0), 0.0);
  EXPECT_TRUE(std::isnan(solver.timeForDegree(excess, -0.1)));
  EXPECT_EQ(solver.timeForDegree(excess, 1.0), kInfinity);
  // Reached before the earliest time the modes answer for.
  EXPECT_GT(solver.averageDegree(excess, 1.0), 0.01);
  EXPECT_TRUE(std::isnan(solver.timeForDegree(excess, 0.01)));
}

// The pieces' values and integrals, carried from piece to piece, against the direct calls that
// start each from its layer's top (another computation of the same integrals).
TEST(LayeredConsolidation, PiecesAgreeWithTheDirectIntegrals) {
  const auto solver = solverOf({{2.0, 0.1, 3e-3}, {3.0, 0.4, 1e-3}}, true, true, 0.01);
  const std::vector<double> depths = {0.0, 0.5, 1.0, 1.5, 2.0, 2.25, 2.5, 3.5, 4.5, 5.0};
  const LayeredConsolidation::Pieces pieces = solver.pieces(depths);
  const std::size_t modes = solver.modeCount();
  ASSERT_GT(modes, 20u);
  for (std::size_t k = 0; k < depths.size(); ++k) {
    const std::vector<double> values = solver.modeValues(depths[k]);
    for (std::size_t j = 0; j < modes; ++j)
      EXPECT_NEAR(pieces.values[k * modes + j], values[j], 1e-12) << k << " " << j;
  }
  for (std::size_t k = 0; k + 1 < depths.size(); ++k) {
    const std::vector<double> whole = solver.modeIntegrals(depths[k], depths[k + 1]);
    // The rise of a piece: its hat's projection over this piece alone, over m_v.
    const ModalExcess rise = excessOf(solver, {depths[k], depths[k + 1]}, {0.0, 1.0});
    for (std::size_t j = 0; j < modes; ++j) {
      EXPECT_NEAR(pieces.whole[k * modes + j], whole[j], 1e-12) << k << " " << j;
      EXPECT_NEAR(pieces.storage[k] * pieces.rising[k * modes + j], rise.coefficients[j], 1e-14)
          << k << " " << j;
    }
  }
}

}  // namespace
}  // namespace veldor::consolidation
