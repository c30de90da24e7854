#include "stress/polygon_stress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "boussinesq_reference.h"

namespace veldor {
namespace {

using testing::rectangleByIntegration;
using testing::triangleByIntegration;

// 2 x 2 square and an L of three unit squares (reflex vertex at (1, 1)), anticlockwise.
const std::vector<PlanPoint> kSquare{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
const std::vector<PlanPoint> kEll{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

// At the surface the stress is the pressure inside, half of it on an edge, the interior angle
// over 2 pi at a vertex and nothing outside.
TEST(PolygonStress, AtTheSurfaceIsTheShareOfTheAngleCovered) {
  struct Case {
    const std::vector<PlanPoint>* polygon;
    PlanPoint at;
    double expected;
  };
  const Case cases[] = {
      {&kSquare, {1, 1}, 1.0},  {&kSquare, {1, 0}, 0.5}, {&kSquare, {0, 0}, 0.25},
      {&kSquare, {3, 1}, 0.0},  {&kSquare, {2, 3}, 0.0}, {&kEll, {1, 1}, 0.75},
      {&kEll, {1.5, 1.5}, 0.0}, {&kEll, {1, 1.5}, 0.5},  {&kEll, {0.5, 0.5}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
    EXPECT_NEAR(polygonVerticalStress(*c.polygon, c.at, 0.0), c.expected, 1e-15);
  }
}

// Against the point load integrated numerically (composite Simpson, 400 x 400) over the same
// area: a rectangle, the L as three unit squares, a scalene triangle; points inside, outside,
// on an edge and on a vertex; depths from shallow to deep.
TEST(PolygonStress, MatchesTheIntegratedPointLoad) {
  const double depths[] = {0.1, 0.5, 2.0, 10.0};
  const PlanPoint points[] = {{0.5, 0.5}, {1.0, 1.0}, {1.5, 0.0}, {3.0, -1.0}, {0.0, 2.0}};
  const std::vector<PlanPoint> triangle{{0, 0}, {3, 0.5}, {1, 2}};
  for (const double z : depths) {
    for (const PlanPoint& p : points) {
      SCOPED_TRACE(::testing::Message() << "z " << z << " at " << p.x << ", " << p.y);
      EXPECT_NEAR(polygonVerticalStress(kSquare, p, z),
                  rectangleByIntegration(-p.x, 2 - p.x, -p.y, 2 - p.y, z), 1e-6);
      const double ell = rectangleByIntegration(-p.x, 1 - p.x, -p.y, 1 - p.y, z) +
                         rectangleByIntegration(1 - p.x, 2 - p.x, -p.y, 1 - p.y, z) +
                         rectangleByIntegration(-p.x, 1 - p.x, 1 - p.y, 2 - p.y, z);
      EXPECT_NEAR(polygonVerticalStress(kEll, p, z), ell, 1e-6);
      const double a[2] = {-p.x, -p.y};
      const double b[2] = {3 - p.x, 0.5 - p.y};
      const double c[2] = {1 - p.x, 2 - p.y};
      EXPECT_NEAR(polygonVerticalStress(triangle, p, z), triangleByIntegration(a, b, c, z), 1e-6);
    }
  }
}

// The rectangle's corner formula (Newmark's, with the platform's arctangent), summed over the
// four rectangles that meet at the point, against the polygon drawn as that rectangle: the
// two closed forms agree to rounding.
double cornerFactor(double width, double length, double z) {
  const double m = width / z;
  const double n = length / z;
  const double m2 = m * m;
  const double n2 = n * n;
  const double root = std::sqrt(m2 + n2 + 1.0);
  const double first =
      2.0 * m * n * root / (m2 + n2 + m2 * n2 + 1.0) * (m2 + n2 + 2.0) / (m2 + n2 + 1.0);
  const double angle = std::atan2(2.0 * m * n * root, m2 + n2 + 1.0 - m2 * n2);
  return (first + angle) / (4.0 * std::numbers::pi);
}

double signedCorner(double dx, double dy, double z) {
  const double sign = (dx < 0.0) != (dy < 0.0) ? -1.0 : 1.0;
  return sign * cornerFactor(std::fabs(dx), std::fabs(dy), z);
}

TEST(PolygonStress, DrawnAsARectangleGivesTheCornerFormula) {
  const double x0 = -1.5, x1 = 4.0, y0 = 0.5, y1 = 3.0;
  const std::vector<PlanPoint> rectangle{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const PlanPoint points[] = {{0.0, 1.0}, {5.0, 2.0}, {-3.0, -2.0}, {2.0, 3.5}};
  for (const double z : {0.01, 0.3, 1.0, 7.0, 50.0}) {
    for (const PlanPoint& p : points) {
      const double corners =
          signedCorner(x1 - p.x, y1 - p.y, z) - signedCorner(x0 - p.x, y1 - p.y, z) -
          signedCorner(x1 - p.x, y0 - p.y, z) + signedCorner(x0 - p.x, y0 - p.y, z);
      EXPECT_NEAR(polygonVerticalStress(rectangle, p, z), corners, 1e-13)
          << "z " << z << " at " << p.x << ", " << p.y;
    }
  }
}

// Either winding, any first vertex, and a turn of the whole plan give the same stress; far
// below, the load acts as a point load of the polygon's area (3 A / (2 pi z^2)).
TEST(PolygonStress, KnowsNoWindingNorOrientationAndTendsToThePointLoad) {
  std::vector<PlanPoint> reversed(kEll.rbegin(), kEll.rend());
  std::vector<PlanPoint> shifted(kEll.begin() + 2, kEll.end());
  shifted.insert(shifted.end(), kEll.begin(), kEll.begin() + 2);
  const double turn = 0.7;
  auto turned = [&](PlanPoint p) {
    return PlanPoint{p.x * std::cos(turn) - p.y * std::sin(turn),
                     p.x * std::sin(turn) + p.y * std::cos(turn)};
  };
  std::vector<PlanPoint> rotated;
  for (const PlanPoint& p : kEll) rotated.push_back(turned(p));
  const PlanPoint at{0.3, 1.7};
  for (const double z : {0.2, 1.0, 5.0}) {
    const double stress = polygonVerticalStress(kEll, at, z);
    EXPECT_NEAR(polygonVerticalStress(reversed, at, z), stress, 1e-15);
    EXPECT_NEAR(polygonVerticalStress(shifted, at, z), stress, 1e-15);
    EXPECT_NEAR(polygonVerticalStress(rotated, turned(at), z), stress, 1e-13);
  }
  const double z = 1000.0;
  const double pointLoad = 3.0 * 3.0 / (2.0 * std::numbers::pi * z * z);
  EXPECT_NEAR(polygonVerticalStress(kEll, at, z) / pointLoad, 1.0, 1e-4);
}

}  // namespace
}  // namespace veldor
