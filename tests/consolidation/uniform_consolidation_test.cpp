#include "consolidation/uniform_consolidation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace veldor::consolidation {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979323846;

// The U-Tv table of the exact series to 5 digits (the published table, class-example sheets
// and geotecha's terzaghi tables agree to the 3 they print).
TEST(UniformConsolidation, TimeFactorsMatchThePublishedTable) {
  struct Row {
    double degree;
    double tv;
  };
  const Row table[] = {{0.10, 0.00785}, {0.20, 0.03142}, {0.30, 0.07069}, {0.40, 0.12567},
                       {0.50, 0.19673}, {0.60, 0.28640}, {0.70, 0.40285}, {0.80, 0.56716},
                       {0.90, 0.84809}, {0.95, 1.12901}, {0.99, 1.78129}};
  for (const Row& row : table) {
    const double tv = timeFactorForDegree(row.degree);
    EXPECT_NEAR(tv, row.tv, 0.5e-5) << row.degree;
    // The least double reaching the degree: its predecessor falls short.
    EXPECT_GE(averageDegree(tv), row.degree);
    EXPECT_LT(averageDegree(std::nextafter(tv, 0.0)), row.degree);
  }
}

// Independent closed forms where one term carries all: U = 2 sqrt(Tv/pi) while the first
// image exp(-1/Tv) vanishes, U = 1 - (8/pi^2) exp(-pi^2 Tv/4) once the second mode's
// exp(-9 pi^2 Tv/4) does; u(1, Tv) = (4/pi) exp(-pi^2 Tv/4) likewise.
TEST(UniformConsolidation, OneTermLimits) {
  for (double tv : {1e-12, 1e-6, 1e-3, 0.01}) {
    EXPECT_NEAR(averageDegree(tv), 2.0 * std::sqrt(tv / kPi), 1e-15 * std::sqrt(tv)) << tv;
  }
  for (double tv : {2.5, 4.0, 10.0}) {
    const double first = std::exp(-kPi * kPi * tv / 4.0);
    EXPECT_NEAR(averageDegree(tv), 1.0 - 8.0 / (kPi * kPi) * first, 2e-16) << tv;
    EXPECT_NEAR(excessPorePressure(1.0, tv), 4.0 / kPi * first, 1e-15 * first) << tv;
  }
}

// The image series and the Fourier series are two exact forms of one solution: around the
// switch they agree to 1e-15. Further down the series' 1 - sum keeps only its absolute 1e-16
// (1.3e-15 relative at Tv = 0.017), the pressures agree to 1e-15 still.
TEST(UniformConsolidation, ShortTimeAndSeriesFormsAgree) {
  for (double tv = 0.01; tv <= 0.45; tv += 0.0037) {
    const double series = averageDegreeBySeries(tv);
    if (tv >= 0.1) {
      EXPECT_NEAR(averageDegreeShortTime(tv), series, 1e-15 * series) << tv;
    }
    EXPECT_NEAR(averageDegreeShortTime(tv), series, 3e-16) << tv;
    for (double z = 0.0; z <= 1.0; z += 0.0625) {
      EXPECT_NEAR(excessPorePressureShortTime(z, tv), excessPorePressureBySeries(z, tv), 1e-15)
          << tv << " " << z;
    }
  }
}

TEST(UniformConsolidation, StartEndAndMonotone) {
  EXPECT_EQ(averageDegree(0.0), 0.0);
  EXPECT_EQ(averageDegree(kInfinity), 1.0);
  EXPECT_EQ(averageDegree(40.0), 1.0);
  double previous = 0.0;
  for (double tv = 1e-9; tv < 20.0; tv *= 1.01) {
    const double degree = averageDegree(tv);
    EXPECT_GE(degree, previous) << tv;
    previous = degree;
  }
  // Before drainage begins the whole layer holds u0; the drained face is 0 from then on.
  EXPECT_EQ(excessPorePressure(0.0, 0.0), 1.0);
  EXPECT_EQ(excessPorePressure(0.5, 0.0), 1.0);
  EXPECT_NEAR(excessPorePressure(0.0, 0.3), 0.0, 1e-16);
  EXPECT_EQ(excessPorePressure(0.4, kInfinity), 0.0);
  EXPECT_EQ(timeFactorForDegree(0.0), 0.0);
  EXPECT_EQ(timeFactorForDegree(1.0), kInfinity);
}

TEST(UniformConsolidation, OutOfDomainGivesNaN) {
  EXPECT_TRUE(std::isnan(averageDegree(-1e-300)));
  EXPECT_TRUE(std::isnan(averageDegree(std::nan(""))));
  EXPECT_TRUE(std::isnan(excessPorePressure(1.5, 0.1)));
  EXPECT_TRUE(std::isnan(excessPorePressure(-0.1, 0.1)));
  EXPECT_TRUE(std::isnan(rampAverageDegree(0.5, -1.0)));
  EXPECT_TRUE(std::isnan(timeFactorForDegree(-0.1)));
  EXPECT_TRUE(std::isnan(rampTimeFactorForDegree(0.5, std::nan(""))));
  // Each exact form only on its own side of the switch, where it is quick.
  EXPECT_TRUE(std::isnan(averageDegreeBySeries(1e-4)));
  EXPECT_TRUE(std::isnan(excessPorePressureBySeries(0.5, 1e-4)));
  EXPECT_TRUE(std::isnan(averageDegreeShortTime(kInfinity)));
  EXPECT_TRUE(std::isnan(excessPorePressureShortTime(0.5, 5.0)));
}

// Olson's construction-period table at Tc = 1 (4 digits).
TEST(RampConsolidation, MatchesThePublishedTable) {
  struct Row {
    double tv;
    double degree;
  };
  const Row table[] = {{0.1, 0.0238}, {0.25, 0.0940}, {0.5, 0.2623},
                       {1.0, 0.6945}, {1.5, 0.9124},  {2.0, 0.9745}};
  for (const Row& row : table) {
    EXPECT_NEAR(rampAverageDegree(row.tv, 1.0), row.degree, 0.5e-4) << row.tv;
  }
}

// Olson's two forms summed directly over 40000 modes (tail below 1e-14) in the test (the engine
// integrates the degree instead): for T <= Tc, (T/Tc)[1 - (2/T) sum (1 - exp(-M^2 T))/M^4]; beyond,
// 1 - (2/Tc) sum (exp(M^2 Tc) - 1) exp(-M^2 T)/M^4.
double olson(double tv, double tc) {
  double sum = 0.0;
  for (int m = 39999; m >= 0; --m) {
    const double mode = (2 * m + 1) * kPi / 2.0;
    const double square = mode * mode;
    sum += tv <= tc ? (1.0 - std::exp(-square * tv)) / (square * square)
                    : (std::exp(-square * (tv - tc)) - std::exp(-square * tv)) / (square * square);
  }
  return tv <= tc ? tv / tc * (1.0 - 2.0 / tv * sum) : 1.0 - 2.0 / tc * sum;
}

TEST(RampConsolidation, MatchesOlsonsSeries) {
  for (double tc : {0.05, 0.4, 2.0}) {
    for (double share : {0.02, 0.3, 0.999, 1.0, 1.001, 1.7, 4.0}) {
      const double tv = share * tc;
      EXPECT_NEAR(rampAverageDegree(tv, tc), olson(tv, tc), 1e-13) << tv << " " << tc;
    }
  }
  EXPECT_EQ(rampAverageDegree(0.3, 0.0), averageDegree(0.3));
  EXPECT_EQ(rampAverageDegree(0.0, 1.0), 0.0);
  EXPECT_EQ(rampAverageDegree(kInfinity, 1.0), 1.0);
  // Long after construction, Tv - Tc rounds to Tv: the degree is still 1.
  EXPECT_EQ(rampAverageDegree(1e20, 1.0), 1.0);
}

TEST(RampConsolidation, TimeFactorInvertsTheDegree) {
  for (double degree : {0.01, 0.3, 0.6945, 0.95}) {
    const double tv = rampTimeFactorForDegree(degree, 1.0);
    EXPECT_GE(rampAverageDegree(tv, 1.0), degree);
    EXPECT_LT(rampAverageDegree(std::nextafter(tv, 0.0), 1.0), degree);
  }
  // Olson's table at T = Tc: 0.6945 is reached just before.
  EXPECT_NEAR(rampTimeFactorForDegree(0.6945, 1.0), 1.0, 1e-3);
}

}  // namespace
}  // namespace veldor::consolidation
