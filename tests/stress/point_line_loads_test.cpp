#include "stress/point_line_loads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "boussinesq_reference.h"

namespace veldor {
namespace {

// The point load's influence sigma_z z^2 / Q by r/z, as tabulated in the textbooks (Das,
// Holtz & Kovacs: 0.4775, 0.2733, 0.0844, 0.0251, 0.0085), the depth scaled out.
TEST(PointLineLoads, PointLoadMatchesTheTabulatedInfluence) {
  struct Case {
    double ratio;
    double influence;
  };
  const Case cases[] = {{0.0, 0.4775}, {0.5, 0.2733}, {1.0, 0.0844}, {1.5, 0.0251}, {2.0, 0.0085}};
  for (const double z : {0.5, 3.0}) {
    for (const Case& c : cases) {
      EXPECT_NEAR(pointLoadVerticalStress(c.ratio * z, z) * z * z, c.influence, 5e-5)
          << c.ratio << " " << z;
    }
  }
}

// The point load integrated along the segment numerically (composite Simpson, 20000 intervals,
// the kernel with the platform's power): the point beside the segment, on its line within it,
// beyond an end, and far beyond it where the closed form's two ends nearly agree.
double integratedAlong(PlanPoint from, PlanPoint to, PlanPoint at, double z) {
  constexpr int kIntervals = 20000;
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  double sum = 0.0;
  for (int i = 0; i <= kIntervals; ++i) {
    const double t = static_cast<double>(i) / kIntervals;
    const double x = from.x + t * dx - at.x;
    const double y = from.y + t * dy - at.y;
    sum += testing::simpsonWeight(i, kIntervals) * testing::boussinesqKernel(x * x + y * y, z);
  }
  return sum * std::sqrt(dx * dx + dy * dy) / kIntervals / 3.0;
}

TEST(PointLineLoads, FiniteLineIsTheIntegratedPointLoad) {
  const PlanPoint from{-1.0, 0.5};
  const PlanPoint to{3.0, 2.5};
  const PlanPoint points[] = {{1.0, 1.5}, {0.0, 3.0}, {-2.0, 0.0}, {6.0, 4.0}, {43.0, 22.5}};
  for (const double z : {0.2, 1.0, 5.0}) {
    for (const PlanPoint& at : points) {
      const double expected = integratedAlong(from, to, at, z);
      const double stress = lineLoadVerticalStress(from, to, at, z);
      EXPECT_NEAR(stress / expected, 1.0, 1e-9) << "z " << z << " at " << at.x << ", " << at.y;
      EXPECT_NEAR(lineLoadVerticalStress(to, from, at, z) / stress, 1.0, 1e-14);
    }
  }
}

// The infinite line load 2 z^3 / (pi (x^2 + z^2)^2) (Flamant): 2 / pi under the line at unit
// depth, 2 / (pi 4) = 1 / (2 pi) at x = z = 1; a long enough finite line approaches it.
TEST(PointLineLoads, LongLineTendsToTheInfiniteLine) {
  EXPECT_NEAR(infiniteLineLoadVerticalStress(0.0, 1.0), 2.0 / std::numbers::pi, 1e-16);
  EXPECT_NEAR(infiniteLineLoadVerticalStress(1.0, 1.0), 0.5 / std::numbers::pi, 1e-16);
  EXPECT_NEAR(infiniteLineLoadVerticalStress(-2.0, 2.0), 0.25 / std::numbers::pi, 1e-16);
  for (const double z : {0.5, 2.0}) {
    for (const double x : {0.0, 0.8, 3.0}) {
      const double infinite = infiniteLineLoadVerticalStress(x, z);
      EXPECT_NEAR(lineLoadVerticalStress({x, -1e4}, {x, 1e4}, {0, 0}, z) / infinite, 1.0, 1e-9);
      // Half a long line, the point beside its end: half the infinite line.
      EXPECT_NEAR(lineLoadVerticalStress({x, 0}, {x, 1e4}, {0, 0}, z) / infinite, 0.5, 1e-9);
    }
  }
}

// At depth 0 the stress is nothing off the load and unbounded on it (+infinity for the caller
// to test); a line of no length carries nothing.
TEST(PointLineLoads, AtTheSurface) {
  EXPECT_EQ(pointLoadVerticalStress(0.5, 0.0), 0.0);
  EXPECT_TRUE(std::isinf(pointLoadVerticalStress(0.0, 0.0)));
  EXPECT_EQ(infiniteLineLoadVerticalStress(0.5, 0.0), 0.0);
  EXPECT_TRUE(std::isinf(infiniteLineLoadVerticalStress(0.0, 0.0)));
  const PlanPoint from{0, 0};
  const PlanPoint to{2, 2};
  EXPECT_EQ(lineLoadVerticalStress(from, to, {1, 0}, 0.0), 0.0);
  EXPECT_EQ(lineLoadVerticalStress(from, to, {3, 3}, 0.0), 0.0);
  EXPECT_TRUE(std::isinf(lineLoadVerticalStress(from, to, {1, 1}, 0.0)));
  EXPECT_TRUE(std::isinf(lineLoadVerticalStress(from, to, {2, 2}, 0.0)));
  EXPECT_EQ(lineLoadVerticalStress(to, to, {0, 0}, 1.0), 0.0);
}

}  // namespace
}  // namespace veldor
