#include "consolidation/profile_consolidation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "consolidation/uniform_consolidation.h"

namespace veldor::consolidation {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

InitialExcess excessOf(const std::vector<double>& depths, const std::vector<double>& values,
                       Drainage drainage) {
  auto made = InitialExcess::make(1, depths, values, drainage);
  EXPECT_TRUE(std::holds_alternative<InitialExcess>(made));
  return std::get<InitialExcess>(std::move(made));
}

// Time factors from 1e-8 to 3 through both switches of each form.
std::vector<double> timeFactors() {
  std::vector<double> found;
  for (double tv = 1e-8; tv < 3.0; tv *= 1.13) found.push_back(tv);
  return found;
}

// Z = z/H_dr from the nearest drained face for the uniform solution.
double drainedRatio(double depth, double top, double bottom, Drainage drainage) {
  switch (drainage) {
    case Drainage::kTop:
      return (depth - top) / (bottom - top);
    case Drainage::kBase:
      return (bottom - depth) / (bottom - top);
    case Drainage::kTopAndBase:
      break;
  }
  const double half = (bottom - top) / 2.0;
  return std::min(depth - top, bottom - depth) / half;
}

// A uniform initial excess given at five unevenly spaced points is the uniform layer.
TEST(ProfileConsolidation, UniformInputIsTheUniformSolution) {
  const std::vector<double> depths{2.0, 3.0, 4.5, 7.0, 8.0};
  const std::vector<double> values(5, 40.0);
  for (Drainage drainage : {Drainage::kTop, Drainage::kBase, Drainage::kTopAndBase}) {
    const InitialExcess excess = excessOf(depths, values, drainage);
    for (double tv : timeFactors()) {
      EXPECT_NEAR(averageDegree(excess, tv), averageDegree(tv), 1e-14) << tv;
      EXPECT_NEAR(rampAverageDegree(excess, tv, 0.3), rampAverageDegree(tv, 0.3), 1e-14) << tv;
      for (double depth = 2.0; depth <= 8.0; depth += 0.75) {
        const double z = drainedRatio(depth, 2.0, 8.0, drainage);
        EXPECT_NEAR(excessPorePressure(excess, depth, tv) / 40.0, excessPorePressure(z, tv), 1e-14)
            << tv << " " << depth;
      }
    }
    EXPECT_NEAR(timeFactorForDegree(excess, 0.9), 0.84809, 0.5e-5);
  }
}

// The layer's diffusion equation solved directly: nodes every 1/400 of the thickness in zeta,
// pressure 0 at a drained face and no flow (a mirror node) at a closed one, steps of 1e-5 in
// tau, the first 20 implicit and Crank-Nicolson after them (which keeps the jump at a drained
// face from ringing). Under a ramp over `construction` (in tau) the pressure starts at 0 and
// the load adds u0/construction per unit tau until then. The two differ by at most 2.4e-5 of
// the peak here, at the earliest time next to the jump.
class DiffusionSolution {
 public:
  explicit DiffusionSolution(const InitialExcess& excess, double construction = 0.0)
      : initial_(kIntervals + 1),
        pressure_(kIntervals + 1),
        both_(excess.bothFacesDrain()),
        construction_(construction) {
    for (int i = 0; i <= kIntervals; ++i) initial_[i] = excess.valueAt(double(i) / kIntervals);
    if (construction == 0.0) pressure_ = initial_;
  }
  // Steps on to tau (from the last time reached).
  void advanceTo(double tau) {
    const int loading = static_cast<int>(std::lround(construction_ / kStep));
    for (; step_ < std::lround(tau / kStep); ++step_) {
      advance(step_ < 20 ? 1.0 : 0.5, step_ < loading ? kStep / construction_ : 0.0);
    }
  }
  // The pressure at zeta = i/400.
  double at(int i) const { return pressure_[i]; }
  // The trapezoidal integral over zeta.
  double integral() const {
    double sum = (pressure_.front() + pressure_.back()) / 2.0;
    for (int i = 1; i < kIntervals; ++i) sum += pressure_[i];
    return sum / kIntervals;
  }

  static constexpr int kIntervals = 400;

 private:
  static constexpr double kStep = 1e-5;

  // One theta step of u_t = u_zz (+ the load's share of u0) by the Thomas algorithm.
  void advance(double theta, double loadShare) {
    const double r = kStep * kIntervals * kIntervals;
    const int last = both_ ? kIntervals - 1 : kIntervals;
    std::vector<double> lower(last + 1), diagonal(last + 1), upper(last + 1), right(last + 1);
    for (int i = 1; i <= last; ++i) {
      const double left = pressure_[i - 1];
      const double next = i < kIntervals ? pressure_[i + 1] : pressure_[i - 1];
      right[i] = pressure_[i] + (1.0 - theta) * r * (left - 2.0 * pressure_[i] + next) +
                 loadShare * initial_[i];
      lower[i] = i > 1 ? -theta * r : 0.0;
      diagonal[i] = 1.0 + 2.0 * theta * r;
      upper[i] = i < last ? -theta * r : 0.0;
      if (i == kIntervals) lower[i] = -2.0 * theta * r;
    }
    for (int i = 2; i <= last; ++i) {
      const double factor = lower[i] / diagonal[i - 1];
      diagonal[i] -= factor * upper[i - 1];
      right[i] -= factor * right[i - 1];
    }
    pressure_[0] = 0.0;
    if (both_) pressure_[kIntervals] = 0.0;
    pressure_[last] = right[last] / diagonal[last];
    for (int i = last - 1; i >= 1; --i) {
      pressure_[i] = (right[i] - upper[i] * pressure_[i + 1]) / diagonal[i];
    }
  }

  std::vector<double> initial_;
  std::vector<double> pressure_;
  bool both_;
  double construction_;
  long step_ = 0;
};

struct TriangleCase {
  const char* name;
  std::vector<double> depths;
  std::vector<double> values;
  Drainage drainage;
};

TEST(ProfileConsolidation, TriangularExcessMatchesADirectSolution) {
  const TriangleCase cases[] = {
      {"rising to the closed base", {0.0, 10.0}, {0.0, 100.0}, Drainage::kTop},
      {"largest at the drained base", {0.0, 10.0}, {0.0, 100.0}, Drainage::kBase},
      {"peak off centre, both faces", {0.0, 3.0, 10.0}, {20.0, 100.0, 0.0}, Drainage::kTopAndBase},
  };
  for (const TriangleCase& c : cases) {
    const InitialExcess excess = excessOf(c.depths, c.values, c.drainage);
    DiffusionSolution direct(excess);
    for (double tau : {0.002, 0.02, 0.1, 0.4}) {
      direct.advanceTo(tau);
      const double tv = tau * excess.timeFactorScale();
      EXPECT_NEAR(averageDegree(excess, tv), 1.0 - direct.integral() / excess.integral(), 1e-4)
          << c.name << " " << tau;
      for (int i = 0; i <= DiffusionSolution::kIntervals; i += 40) {
        const double zeta = double(i) / DiffusionSolution::kIntervals;
        const double depth = c.drainage == Drainage::kBase ? 10.0 * (1.0 - zeta) : 10.0 * zeta;
        EXPECT_NEAR(excessPorePressure(excess, depth, tv) / 100.0, direct.at(i) / 100.0, 1e-4)
            << c.name << " " << tau << " " << zeta;
      }
    }
  }
}

// Under a ramp over tau = 0.1 the pressures during and after construction match the direct
// solution, and their integral over the layer gives the ramp's degree: Tv/Tc - (integral of
// u)/(integral of u0) before Tc, 1 - that after (Simpson's rule over 800 intervals, the
// depth points on its nodes).
TEST(ProfileConsolidation, RampPressureMatchesADirectSolutionAndTheDegree) {
  const TriangleCase cases[] = {
      {"rising to the closed base", {0.0, 10.0}, {0.0, 100.0}, Drainage::kTop},
      {"peak off centre, both faces", {0.0, 3.0, 10.0}, {20.0, 100.0, 0.0}, Drainage::kTopAndBase},
  };
  for (const TriangleCase& c : cases) {
    const InitialExcess excess = excessOf(c.depths, c.values, c.drainage);
    const double scale = excess.timeFactorScale();
    const double tc = 0.1 * scale;
    DiffusionSolution direct(excess, 0.1);
    for (double tau : {0.01, 0.05, 0.1, 0.3}) {
      const double tv = tau * scale;
      direct.advanceTo(tau);
      for (int i = 0; i <= DiffusionSolution::kIntervals; i += 40) {
        const double depth = 10.0 * i / DiffusionSolution::kIntervals;
        EXPECT_NEAR(rampExcessPorePressure(excess, depth, tv, tc) / 100.0, direct.at(i) / 100.0,
                    1e-4)
            << c.name << " " << tau << " " << depth;
      }
      constexpr int kParts = 800;
      double integral = 0.0;
      for (int i = 0; i <= kParts; ++i) {
        const double weight = i == 0 || i == kParts ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        integral += weight * rampExcessPorePressure(excess, 10.0 * i / kParts, tv, tc);
      }
      integral /= 3.0 * kParts;
      const double loaded = std::min(tv / tc, 1.0);
      EXPECT_NEAR(rampAverageDegree(excess, tv, tc), loaded - integral / excess.integral(), 1e-9)
          << c.name << " " << tau;
    }
    EXPECT_EQ(rampExcessPorePressure(excess, 4.0, 0.0, tc), 0.0);
    EXPECT_EQ(rampExcessPorePressure(excess, 4.0, 1e20, tc), 0.0);
    EXPECT_EQ(rampExcessPorePressure(excess, 4.0, 0.3, 0.0), excessPorePressure(excess, 4.0, 0.3));
    EXPECT_TRUE(std::isnan(rampExcessPorePressure(excess, 11.0, 0.3, tc)));
  }
}

// A layer 2H thick draining through both faces with an excess symmetric about its middle
// consolidates as its upper half, H thick, draining through its top only: the same Tv (H_dr =
// H for both), the same pressures; and the upper half reversed, draining through its base,
// likewise.
TEST(ProfileConsolidation, DoubleDrainageOfTwiceTheLayerIsSingleDrainageOfHalf) {
  const InitialExcess whole =
      excessOf({0.0, 1.0, 2.5, 4.0, 5.5, 7.0, 8.0}, {10.0, 30.0, 25.0, 60.0, 25.0, 30.0, 10.0},
               Drainage::kTopAndBase);
  const InitialExcess half =
      excessOf({0.0, 1.0, 2.5, 4.0}, {10.0, 30.0, 25.0, 60.0}, Drainage::kTop);
  const InitialExcess reversed =
      excessOf({0.0, 1.5, 3.0, 4.0}, {60.0, 25.0, 30.0, 10.0}, Drainage::kBase);
  for (double tv : timeFactors()) {
    const double degree = averageDegree(half, tv);
    EXPECT_NEAR(averageDegree(whole, tv), degree, 1e-14) << tv;
    EXPECT_NEAR(averageDegree(reversed, tv), degree, 1e-14) << tv;
    EXPECT_NEAR(rampAverageDegree(whole, tv, 0.5), rampAverageDegree(half, tv, 0.5), 1e-14) << tv;
    EXPECT_NEAR(rampExcessPorePressure(whole, 2.5, tv, 0.5),
                rampExcessPorePressure(half, 2.5, tv, 0.5), 1e-12)
        << tv;
    for (double depth = 0.0; depth <= 4.0; depth += 0.5) {
      const double pressure = excessPorePressure(half, depth, tv);
      EXPECT_NEAR(excessPorePressure(whole, depth, tv), pressure, 1e-12) << tv << " " << depth;
      EXPECT_NEAR(excessPorePressure(whole, 8.0 - depth, tv), pressure, 1e-12) << tv;
      EXPECT_NEAR(excessPorePressure(reversed, 4.0 - depth, tv), pressure, 1e-12) << tv;
    }
  }
}

// The integral of 1 - U over all time is C = (integral of u0 psi)/(integral of u0), by hand:
// u0 = 1 - zeta from the drained top gives (1/8)/(1/2) = 1/4, u0 = zeta gives (5/24)/(1/2) =
// 5/12 (psi = zeta - zeta^2/2); so at Tv = 20, long after U reaches 1, I = 20 - C.
TEST(ProfileConsolidation, IntegratedDegreeApproachesTvLessTheMeanTime) {
  const InitialExcess falling = excessOf({0.0, 1.0}, {1.0, 0.0}, Drainage::kTop);
  const InitialExcess rising = excessOf({0.0, 1.0}, {0.0, 1.0}, Drainage::kTop);
  EXPECT_NEAR(integratedDegree(falling, 20.0), 20.0 - 0.25, 1e-14);
  EXPECT_NEAR(integratedDegree(rising, 20.0), 20.0 - 5.0 / 12.0, 1e-14);
  // Uniform, both faces: psi = zeta(1 - zeta)/2 gives 1/12 in tau, 1/3 in Tv.
  const InitialExcess both = excessOf({0.0, 2.0}, {1.0, 1.0}, Drainage::kTopAndBase);
  EXPECT_NEAR(integratedDegree(both, 20.0), 20.0 - 1.0 / 3.0, 1e-14);
}

TEST(ProfileConsolidation, StartEndMonotoneAndInverse) {
  const InitialExcess excess =
      excessOf({0.0, 3.0, 10.0}, {20.0, 100.0, 0.0}, Drainage::kTopAndBase);
  EXPECT_EQ(averageDegree(excess, 0.0), 0.0);
  EXPECT_EQ(averageDegree(excess, kInfinity), 1.0);
  EXPECT_EQ(excessPorePressure(excess, 3.0, 0.0), 100.0);
  EXPECT_EQ(excessPorePressure(excess, 5.0, kInfinity), 0.0);
  // The least positive Tv is 0 in tau = Tv/4: still the initial excess.
  EXPECT_EQ(excessPorePressure(excess, 3.0, 5e-324), 100.0);
  EXPECT_EQ(rampAverageDegree(excess, 1e20, 1.0), 1.0);
  double previous = 0.0;
  double previousRamp = 0.0;
  for (double tv : timeFactors()) {
    const double degree = averageDegree(excess, tv);
    const double ramp = rampAverageDegree(excess, tv, 0.2);
    EXPECT_GE(degree, previous) << tv;
    EXPECT_GE(ramp, previousRamp) << tv;
    EXPECT_LE(ramp, degree) << tv;  // a load still rising has consolidated less
    previous = degree;
    previousRamp = ramp;
  }
  for (double target : {1e-6, 0.2, 0.9, 0.999}) {
    const double tv = timeFactorForDegree(excess, target);
    EXPECT_GE(averageDegree(excess, tv), target);
    EXPECT_LT(averageDegree(excess, std::nextafter(tv, 0.0)), target);
    const double rampTv = rampTimeFactorForDegree(excess, target, 0.2);
    EXPECT_GE(rampAverageDegree(excess, rampTv, 0.2), target);
    EXPECT_LT(rampAverageDegree(excess, std::nextafter(rampTv, 0.0), 0.2), target);
  }
  EXPECT_TRUE(std::isnan(averageDegree(excess, -1.0)));
  EXPECT_TRUE(std::isnan(excessPorePressure(excess, 10.5, 0.1)));
  EXPECT_TRUE(std::isnan(rampAverageDegree(excess, 0.1, -1.0)));
  EXPECT_TRUE(std::isnan(timeFactorForDegree(excess, std::nan(""))));
  EXPECT_EQ(timeFactorForDegree(excess, 1.0), kInfinity);
}

}  // namespace
}  // namespace veldor::consolidation
