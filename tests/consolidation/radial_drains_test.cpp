#include "consolidation/radial_drains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "consolidation/uniform_consolidation.h"

namespace veldor::consolidation {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

RadialDrainage drainageOf(const DrainInstallation& drains) {
  auto made = RadialDrainage::make(1, drains);
  if (const Issue* issue = std::get_if<Issue>(&made)) {
    ADD_FAILURE() << issue->field << ": " << issue->message;
  }
  return std::get<RadialDrainage>(made);
}

// The typical band-drain installation worked by hand below.
DrainInstallation bandDrains() {
  DrainInstallation drains;
  drains.pattern = DrainPattern::kTriangular;
  drains.spacing = 1.5;
  drains.drainDiameter = bandDrainDiameter(0.100, 0.004);
  drains.smearRatio = 2.0;
  drains.permeabilityRatio = 2.0;
  return drains;
}

// mu from its definition, independently of the closed forms: with equal strain the flow to
// the drain gives, for a permeability k(r) that is k_h/kappa inside r_s and k_h outside,
//   mu = k_h / (r_e^2 (r_e^2 - r_w^2)) * integral from r_w to r_e of (r_e^2 - r^2)^2/(r k(r)) dr,
// integrated here by Simpson's rule in x = ln r on each zone (the integrand is smooth in x).
double resistanceByQuadrature(double n, double smearRatio, double kappa) {
  const double re = n;  // r_w = 1
  auto zone = [re](double from, double to, double factor) {
    const int steps = 2000;
    const double a = std::log(from);
    const double h = (std::log(to) - a) / steps;
    double sum = 0.0;
    for (int i = 0; i <= steps; ++i) {
      const double r = std::exp(a + i * h);
      const double f = factor * (re * re - r * r) * (re * re - r * r);
      sum += (i == 0 || i == steps ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0)) * f;
    }
    return sum * h / 3.0;
  };
  const double integral =
      (smearRatio > 1.0 ? zone(1.0, smearRatio, kappa) : 0.0) + zone(smearRatio, re, 1.0);
  return integral / (re * re * (re * re - 1.0));
}

// The published table of Barron's F(n) (to 4 decimals) and the definition integrated.
TEST(RadialDrains, BarronFactorMatchesThePublishedTable) {
  struct Row {
    double n;
    double factor;
  };
  for (const Row& row :
       {Row{5.0, 0.9365}, Row{10.0, 1.5783}, Row{20.0, 2.2539}, Row{40.0, 2.9413}}) {
    EXPECT_NEAR(barronFactor(row.n), row.factor, 0.5e-4) << row.n;
    EXPECT_NEAR(barronFactor(row.n), resistanceByQuadrature(row.n, 1.0, 1.0), 1e-11) << row.n;
  }
}

// Hansbo's full form against the definition integrated over both zones; with s = 1 it is
// Barron's whatever kappa (no smear zone to be less permeable).
TEST(RadialDrains, SmearFactorMatchesTheFlowIntegralAndReducesToBarron) {
  struct Case {
    double n, s, kappa;
  };
  for (const Case& c : {Case{5.0, 1.5, 2.0}, Case{10.0, 3.0, 5.0}, Case{23.79, 2.0, 2.0},
                        Case{40.0, 39.0, 3.0}, Case{200.0, 4.0, 10.0}}) {
    EXPECT_NEAR(smearFactor(c.n, c.s, c.kappa), resistanceByQuadrature(c.n, c.s, c.kappa),
                1e-11 * c.kappa * c.n)
        << c.n << " " << c.s << " " << c.kappa;
  }
  for (double n : {1.5, 5.0, 20.0, 1000.0}) {
    for (double kappa : {1.0, 3.0, 50.0}) {
      EXPECT_NEAR(smearFactor(n, 1.0, kappa), barronFactor(n), 4e-16 * barronFactor(n))
          << n << " " << kappa;
    }
  }
}

// The simplified form ln(n/s) + kappa ln s - 3/4 drops the terms in 1/(n^2 - 1): the full
// form exceeds it by [ln(n/s) + kappa ln s - 3/4 + s^2 (1 - s^2/4n^2) + kappa (...)]/(n^2 - 1),
// whose bracket is at most ln n + kappa ln s + (1 + kappa) s^2 in size; so the two approach
// each other as 1/n^2.
TEST(RadialDrains, SimplifiedSmearFactorIsTheLargeSpacingLimit) {
  for (double n : {20.0, 100.0, 1000.0, 1e5}) {
    for (double s : {1.5, 3.0}) {
      for (double kappa : {2.0, 5.0}) {
        const double simplified = std::log(n / s) + kappa * std::log(s) - 0.75;
        const double bound =
            (std::log(n) + kappa * std::log(s) + (1.0 + kappa) * s * s) / (n * n - 1.0);
        EXPECT_NEAR(smearFactor(n, s, kappa), simplified, bound) << n << " " << s << " " << kappa;
      }
    }
  }
  // Barron's F(n) against ln n - 3/4, the reference table's 0.859, 1.553, 2.246, 2.939.
  EXPECT_NEAR(barronFactor(5.0) - (std::log(5.0) - 0.75), 0.9365 - 0.859, 1e-3);
  EXPECT_NEAR(barronFactor(40.0) - (std::log(40.0) - 0.75), 2.9413 - 2.939, 1e-3);
}

// Equal-area influence diameters: pi d_e^2/4 is s^2 (square) or (sqrt 3/2) s^2 (triangular),
// the published 1.13 s and 1.05 s to the digits they print.
TEST(RadialDrains, InfluenceDiameterHasThePatternsArea) {
  const double s = 2.5;
  const double square = influenceDiameter(DrainPattern::kSquare, s);
  const double triangular = influenceDiameter(DrainPattern::kTriangular, s);
  EXPECT_NEAR(kPi * square * square / 4.0, s * s, 1e-15 * s * s);
  EXPECT_NEAR(kPi * triangular * triangular / 4.0, std::sqrt(3.0) / 2.0 * s * s, 1e-15 * s * s);
  EXPECT_NEAR(square / s, 1.13, 0.005);
  EXPECT_NEAR(triangular / s, 1.05, 0.005);
  EXPECT_TRUE(std::isnan(influenceDiameter(static_cast<DrainPattern>(3), s)));
  // A 100 x 4 mm band: 2 (0.100 + 0.004)/pi = 0.0662085 m.
  EXPECT_NEAR(bandDrainDiameter(0.100, 0.004), 0.0662085, 0.5e-7);
}

// Triangular 1.5 m spacing, 100 x 4 mm band drains, smear ratio 2, kappa 2, c_h = 2 m^2/year,
// t = 0.5 year, by hand:
//   d_w = 0.0662085 m, d_e = 1.0500751 x 1.5 = 1.5751127 m, n = 23.79020, n^2 = 565.9738;
//   ln(n/s) + kappa ln s - 3/4 = 2.4761267 + 1.3862944 - 0.75 = 3.1124211;
//   x n^2/(n^2 - 1) = 1.0017700: 3.11793006;  s^2/(n^2 - 1) (1 - s^2/4n^2) = 0.00706746;
//   kappa/(n^2 - 1) ((s^4 - 1)/4n^2 - s^2 + 1) = -0.01059651;  mu = 3.11440101;
//   T_h = 2 x 0.5 / 1.5751127^2 = 1/2.4809800 = 0.4030665;
//   8 T_h/mu = 1.0353619, U_h = 1 - 0.3550978 = 0.6449022.
// Well resistance q_w = 50 m^3/year, k_h = 0.03 m/year, l = 10 m: (2/3) pi 100 x 0.03/50 =
// 0.04 pi = 0.1256637; mu = 3.2400647, 8 T_h/mu = 0.9952061, U_h = 1 - 0.3696472 = 0.6303528.
TEST(RadialDrains, BandDrainsWithSmearAndWellResistanceByHand) {
  const RadialDrainage cell = drainageOf(bandDrains());
  EXPECT_NEAR(cell.influenceDiameter(), 1.5751127, 0.5e-7);
  EXPECT_NEAR(cell.diameterRatio(), 23.79020, 0.5e-5);
  EXPECT_NEAR(cell.resistance(), 3.1144010, 0.5e-7);
  const double th = cell.timeFactor(2.0, 0.5);
  EXPECT_NEAR(th, 0.4030665, 0.5e-7);
  EXPECT_NEAR(cell.degree(th), 0.6449022, 0.5e-7);

  DrainInstallation resisting = bandDrains();
  resisting.dischargeCapacity = 50.0;
  resisting.horizontalPermeability = 0.03;
  resisting.drainLength = 10.0;
  const RadialDrainage slower = drainageOf(resisting);
  EXPECT_NEAR(slower.resistance() - cell.resistance(), 0.04 * kPi, 1e-15);
  EXPECT_NEAR(slower.degree(slower.timeFactor(2.0, 0.5)), 0.6303528, 0.5e-7);
}

// The degree at its ends and in between, and from the rate: 1 - U_h = exp(-rate t), with the
// series form below 8 T_h/mu = 1/2 keeping the small degrees' digits (U_h ~ 8 T_h/mu there).
TEST(RadialDrains, DegreeAndRateAgree) {
  const RadialDrainage cell = drainageOf(bandDrains());
  EXPECT_EQ(cell.degree(0.0), 0.0);
  EXPECT_EQ(cell.degree(kInfinity), 1.0);
  for (double bad : {-1e-300, kNaN}) {
    EXPECT_TRUE(std::isnan(cell.degree(bad)));
    EXPECT_TRUE(std::isnan(cell.rate(bad)));
    EXPECT_TRUE(std::isnan(cell.timeFactor(bad, 1.0)));
    EXPECT_TRUE(std::isnan(cell.timeFactor(1.0, bad)));
  }
  const double ch = 2.0;
  for (double t : {1e-12, 1e-6, 0.01, 0.1, 0.5, 3.0}) {
    const double exponent = 8.0 * cell.timeFactor(ch, t) / cell.resistance();
    const double degree = cell.degree(cell.timeFactor(ch, t));
    EXPECT_NEAR(degree, -std::expm1(-exponent), 1e-15 * degree) << t;
    EXPECT_NEAR(1.0 - degree, std::exp(-cell.rate(ch) * t), 1e-15) << t;
  }
}

// Carrillo: 1 - U = (1 - U_v)(1 - U_h); by hand 1 - 0.7 x 0.4 = 0.72; and with drains each
// vertical mode 2/M^2 exp(-M^2 c_v t/H^2) decays at M^2 c_v/H^2 + rate, summed here directly.
TEST(RadialDrains, CombinedDegreeIsCarrillos) {
  EXPECT_NEAR(combinedDegree(0.3, 0.6), 0.72, 1e-16);
  EXPECT_EQ(combinedDegree(0.0, 0.0), 0.0);
  EXPECT_EQ(combinedDegree(1.0, 0.25), 1.0);
  EXPECT_EQ(combinedDegree(0.25, 1.0), 1.0);
  EXPECT_EQ(combinedDegree(1e-300, 0.0), 1e-300);
  for (double bad : {-0.1, 1.1, kNaN}) {
    EXPECT_TRUE(std::isnan(combinedDegree(bad, 0.5))) << bad;
    EXPECT_TRUE(std::isnan(combinedDegree(0.5, bad))) << bad;
  }

  const RadialDrainage cell = drainageOf(bandDrains());
  const double cv = 1.2;  // m^2/year
  const double ch = 2.0;
  const double hdr = 4.0;  // m
  for (double t : {0.05, 0.3, 1.0, 4.0}) {
    double remaining = 0.0;
    for (int m = 0; m < 2000; ++m) {
      const double big = (2 * m + 1) * kPi / 2.0;
      remaining +=
          2.0 / (big * big) * std::exp(-(big * big * cv / (hdr * hdr) + cell.rate(ch)) * t);
    }
    const double combined =
        combinedDegree(averageDegree(cv * t / (hdr * hdr)), cell.degree(cell.timeFactor(ch, t)));
    EXPECT_NEAR(1.0 - combined, remaining, 2e-15) << t;
  }
}

// Each fault names its field; the first found is reported.
TEST(RadialDrains, RefusesBadInstallations) {
  struct Case {
    const char* what;
    void (*spoil)(DrainInstallation&);
    const char* field;
  };
  const Case cases[] = {
      {"unknown pattern", [](DrainInstallation& d) { d.pattern = static_cast<DrainPattern>(0); },
       "pattern"},
      {"diameter 0", [](DrainInstallation& d) { d.drainDiameter = 0.0; }, "diameter"},
      {"diameter negative", [](DrainInstallation& d) { d.drainDiameter = -0.05; }, "diameter"},
      {"diameter NaN", [](DrainInstallation& d) { d.drainDiameter = kNaN; }, "diameter"},
      {"spacing equal to diameter", [](DrainInstallation& d) { d.spacing = d.drainDiameter; },
       "spacing"},
      {"spacing below diameter", [](DrainInstallation& d) { d.spacing = 0.05; }, "spacing"},
      {"spacing infinite", [](DrainInstallation& d) { d.spacing = kInfinity; }, "spacing"},
      {"spacing NaN", [](DrainInstallation& d) { d.spacing = kNaN; }, "spacing"},
      {"smear below 1", [](DrainInstallation& d) { d.smearRatio = 0.9; }, "smear_ratio"},
      {"smear NaN", [](DrainInstallation& d) { d.smearRatio = kNaN; }, "smear_ratio"},
      // d_e = 1.5751 m, d_w = 0.0662 m: a smear ratio of 23.8 or more fills the cell.
      {"smear fills the cell", [](DrainInstallation& d) { d.smearRatio = 23.8; }, "smear_ratio"},
      {"permeability ratio below 1", [](DrainInstallation& d) { d.permeabilityRatio = 0.5; },
       "permeability_ratio"},
      {"permeability ratio 0", [](DrainInstallation& d) { d.permeabilityRatio = 0.0; },
       "permeability_ratio"},
      {"permeability ratio infinite", [](DrainInstallation& d) { d.permeabilityRatio = kInfinity; },
       "permeability_ratio"},
      {"discharge capacity negative", [](DrainInstallation& d) { d.dischargeCapacity = -1.0; },
       "discharge_capacity"},
      {"discharge capacity NaN", [](DrainInstallation& d) { d.dischargeCapacity = kNaN; },
       "discharge_capacity"},
      {"well resistance without k_h",
       [](DrainInstallation& d) {
         d.dischargeCapacity = 50.0;
         d.drainLength = 10.0;
       },
       "horizontal_permeability"},
      {"well resistance without length",
       [](DrainInstallation& d) {
         d.dischargeCapacity = 50.0;
         d.horizontalPermeability = 0.03;
       },
       "drain_length"},
      {"drain length NaN",
       [](DrainInstallation& d) {
         d.dischargeCapacity = 50.0;
         d.horizontalPermeability = 0.03;
         d.drainLength = kNaN;
       },
       "drain_length"},
  };
  for (const Case& c : cases) {
    DrainInstallation drains = bandDrains();
    c.spoil(drains);
    const auto made = RadialDrainage::make(4, drains);
    const Issue* issue = std::get_if<Issue>(&made);
    ASSERT_NE(issue, nullptr) << c.what;
    EXPECT_EQ(issue->status, 15) << c.what;
    EXPECT_EQ(issue->item(), "layer 4") << c.what;
    EXPECT_EQ(issue->field, c.field) << c.what;
    EXPECT_FALSE(issue->message.empty()) << c.what;
  }
  // Just inside the limits: no smear (kappa then plays no part), and a smear zone just short of
  // the cell's edge.
  DrainInstallation edge = bandDrains();
  edge.smearRatio = 1.0;
  edge.permeabilityRatio = 1.0;
  EXPECT_EQ(drainageOf(edge).resistance(), barronFactor(drainageOf(edge).diameterRatio()));
  edge.smearRatio = 23.78;
  EXPECT_TRUE(std::holds_alternative<RadialDrainage>(RadialDrainage::make(1, edge)));
}

}  // namespace
}  // namespace veldor::consolidation
