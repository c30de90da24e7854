#include "stress/westergaard_stress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "boussinesq_reference.h"
#include "stress/point_line_loads.h"

namespace veldor {
namespace {

using testing::circleByIntegration;
using testing::rectangleByIntegration;
using testing::triangleByIntegration;

// The point load written independently of the engine: Q eta / (2 pi z^2) [eta^2 + (r/z)^2]^-3/2
// with the platform's power (settlement-methods 5c), for integrating over areas.
double referenceEta(double nu) { return std::sqrt((1.0 - 2.0 * nu) / (2.0 - 2.0 * nu)); }

double referencePointLoad(double planSquared, double z, double nu) {
  const double eta = referenceEta(nu);
  return eta / (2.0 * std::numbers::pi * z * z) * std::pow(eta * eta + planSquared / (z * z), -1.5);
}

auto kernelFor(double nu) {
  return [nu](double planSquared, double z) { return referencePointLoad(planSquared, z, nu); };
}

// The published influence on the axis, sigma_z z^2 / Q: 0.318 for nu = 0 and 0.557 for
// nu = 0.3 (three figures); off the axis the nu = 0 closed form 1 / (pi z^2) (1 + 2 (r/z)^2)^-3/2.
TEST(WestergaardStress, PointLoadMatchesThePublishedInfluence) {
  EXPECT_NEAR(westergaardPointLoadStress(0.0, 1.0, 0.0), 0.318, 5e-4);
  EXPECT_NEAR(westergaardPointLoadStress(0.0, 1.0, 0.3), 0.557, 5e-4);
  EXPECT_NEAR(westergaardPointLoadStress(0.0, 3.0, 0.3) * 9.0, 0.557, 5e-4);
  EXPECT_EQ(westergaardEta(0.0), std::sqrt(0.5));
  for (const double z : {0.5, 2.0, 7.0}) {
    for (const double r : {0.0, 0.4, 1.0, 3.0, 20.0}) {
      const double nuZero =
          1.0 / (std::numbers::pi * z * z) * std::pow(1.0 + 2.0 * r * r / (z * z), -1.5);
      EXPECT_NEAR(westergaardPointLoadStress(r, z, 0.0) / nuZero, 1.0, 1e-14) << r << " " << z;
    }
  }
}

// Against Boussinesq (Taylor, quoted in settlement-methods 5c): on the axis Westergaard with
// nu = 0 gives 2/3 of it (1/pi against 3/(2 pi)); the two cross near r/z = 1.5 (at 1.524 by
// solving 1.5 (1 + 2x^2)^1.5 = (1 + x^2)^2.5), Westergaard being the larger beyond.
TEST(WestergaardStress, CrossesBoussinesqNearOneAndAHalfDepths) {
  const double z = 2.0;
  EXPECT_NEAR(westergaardPointLoadStress(0.0, z, 0.0) / pointLoadVerticalStress(0.0, z), 2.0 / 3.0,
              1e-15);
  EXPECT_LT(westergaardPointLoadStress(1.45 * z, z, 0.0), pointLoadVerticalStress(1.45 * z, z));
  EXPECT_GT(westergaardPointLoadStress(1.60 * z, z, 0.0), pointLoadVerticalStress(1.60 * z, z));
}

// 2 x 2 square and a scalene triangle, anticlockwise; points inside, on an edge, on a vertex
// and outside; both Poisson's ratios; against the point load integrated numerically
// (composite Simpson, 400 x 400) over the same area.
TEST(WestergaardStress, PolygonMatchesTheIntegratedPointLoad) {
  const std::vector<PlanPoint> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  const std::vector<PlanPoint> triangle{{0, 0}, {3, 0.5}, {1, 2}};
  const PlanPoint points[] = {{0.5, 0.5}, {1.5, 0.0}, {0.0, 2.0}, {3.0, -1.0}};
  for (const double nu : {0.0, 0.3}) {
    for (const double z : {0.3, 1.0, 6.0}) {
      for (const PlanPoint& p : points) {
        SCOPED_TRACE(::testing::Message()
                     << "nu " << nu << " z " << z << " at " << p.x << ", " << p.y);
        EXPECT_NEAR(westergaardPolygonStress(square, p, z, nu),
                    rectangleByIntegration(-p.x, 2 - p.x, -p.y, 2 - p.y, z, kernelFor(nu)), 1e-6);
        const double a[2] = {-p.x, -p.y};
        const double b[2] = {3 - p.x, 0.5 - p.y};
        const double c[2] = {1 - p.x, 2 - p.y};
        EXPECT_NEAR(westergaardPolygonStress(triangle, p, z, nu),
                    triangleByIntegration(a, b, c, z, kernelFor(nu)), 1e-6);
      }
    }
  }
}

// The rectangle's corner formula as printed (settlement-methods 5c), with the platform's
// arctangent: arccot(x) = atan(1 / x).
double printedCorner(double width, double length, double z, double nu) {
  const double eta2 = (1.0 - 2.0 * nu) / (2.0 - 2.0 * nu);
  const double m = width / z;
  const double n = length / z;
  const double x =
      std::sqrt(eta2 * (1.0 / (m * m) + 1.0 / (n * n)) + eta2 * eta2 / (m * m * n * n));
  return std::atan(1.0 / x) / (2.0 * std::numbers::pi);
}

double signedCorner(double dx, double dy, double z, double nu) {
  const double sign = (dx < 0.0) != (dy < 0.0) ? -1.0 : 1.0;
  return sign * printedCorner(std::fabs(dx), std::fabs(dy), z, nu);
}

// The printed corner formula against the engine's corner form and against the polygon edge
// form, the point anywhere (four corner rectangles superposed); the closed forms agree to
// rounding. At depth 0 the corner takes a quarter of the pressure.
TEST(WestergaardStress, CornerFormulaAgreesWithThePolygon) {
  const double x0 = -1.5, x1 = 4.0, y0 = 0.5, y1 = 3.0;
  const std::vector<PlanPoint> rectangle{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const PlanPoint points[] = {{0.0, 1.0}, {5.0, 2.0}, {-3.0, -2.0}, {2.0, 3.5}};
  for (const double nu : {0.0, 0.25, 0.45}) {
    for (const double z : {0.01, 0.3, 1.0, 7.0, 50.0}) {
      EXPECT_NEAR(westergaardCornerStress(1.5, 4.0, z, nu), printedCorner(1.5, 4.0, z, nu), 1e-15);
      for (const PlanPoint& p : points) {
        const double corners =
            signedCorner(x1 - p.x, y1 - p.y, z, nu) - signedCorner(x0 - p.x, y1 - p.y, z, nu) -
            signedCorner(x1 - p.x, y0 - p.y, z, nu) + signedCorner(x0 - p.x, y0 - p.y, z, nu);
        EXPECT_NEAR(westergaardPolygonStress(rectangle, p, z, nu), corners, 1e-13)
            << "nu " << nu << " z " << z << " at " << p.x << ", " << p.y;
      }
    }
  }
  EXPECT_EQ(westergaardCornerStress(2.0, 3.0, 0.0, 0.0), 0.25);
}

// The circle's centre as printed (settlement-methods 5c), q [1 - eta / sqrt(eta^2 + (R/z)^2)];
// off the centre, inside, on the rim and outside, against the point load integrated
// numerically over the disc (Simpson in radius, trapezoid in angle).
TEST(WestergaardStress, CircleMatchesTheCentreFormulaAndTheIntegratedPointLoad) {
  const double radius = 1.5;
  for (const double nu : {0.0, 0.3}) {
    const double eta = referenceEta(nu);
    for (const double z : {0.05, 1.0, 4.0, 300.0}) {
      const double printed = 1.0 - eta / std::sqrt(eta * eta + radius * radius / (z * z));
      EXPECT_NEAR(westergaardCircleStress(radius, 0.0, z, nu), printed, 1e-14);
    }
    for (const double z : {0.5, 1.0, 4.0}) {
      for (const double offset : {0.4, 1.2, 1.5, 2.0, 4.0}) {
        EXPECT_NEAR(westergaardCircleStress(radius, offset, z, nu),
                    circleByIntegration(radius, offset, z, kernelFor(nu)), 1e-6)
            << "nu " << nu << " z " << z << " offset " << offset;
      }
    }
  }
}

// Reference values by adaptive quadrature in 30-digit arithmetic (mpmath) of the sector
// integral around the rim, (1 / pi) integral over [0, pi] of a (a + d cos t) / (S (S + k)) dt with
// S^2 = k^2 + a^2 + d^2 + 2 a d cos t: the closed form keeps about 1e-16 of the pressure near
// the rim and at shallow depth, where its terms are largest.
TEST(WestergaardStress, CircleMatchesHighPrecisionQuadrature) {
  struct Case {
    double radius, offset, depth, nu, expected;
  };
  const Case cases[] = {
      {1.0, 0.5, 1.0, 0.0, 0.37323832753736117133},
      {1.0, 2.0, 1.0, 0.0, 0.045826127752137374299},
      {2.0, 1.0, 0.001, 0.0, 0.99955960667190492194},
      {1.0, 0.9999999, 1e-4, 0.0, 0.50031920285089965095},
      {1.0, 1.0000001, 1e-4, 0.0, 0.4994188871531633184},
      {1.0, 1.0, 1e-6, 0.0, 0.49999817218617775962},
      {1.0, 30.0, 1e-3, 0.0, 1.3110957189753268948e-8},
      {1.5, 1.2, 0.5, 0.3, 0.65970708308704630248},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(westergaardCircleStress(c.radius, c.offset, c.depth, c.nu), c.expected, 1e-15)
        << c.radius << " " << c.offset << " " << c.depth;
  }
}

// A regular polygon inside the circle and one around it bound the circle's stress from below
// and above (the point load is positive everywhere, so more area means more stress); with
// 32768 sides they lie within 5e-6 of each other even at the rim at shallow depth, where
// quadrature struggles. Crossing the rim the stress is continuous.
TEST(WestergaardStress, CircleLiesBetweenPolygonsInsideAndAround) {
  const double radius = 2.0;
  constexpr int kSides = 32768;
  std::vector<PlanPoint> inscribed;
  std::vector<PlanPoint> circumscribed;
  const double outward = 1.0 / std::cos(std::numbers::pi / kSides);
  for (int i = 0; i < kSides; ++i) {
    const double angle = 2.0 * std::numbers::pi * i / kSides;
    inscribed.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    circumscribed.push_back(
        {radius * outward * std::cos(angle), radius * outward * std::sin(angle)});
  }
  for (const double z : {1e-3, 0.02, 0.5}) {
    for (const double offset : {0.7, 1.99, 2.0 - 1e-6, 2.0, 2.0 + 1e-6, 2.01, 3.0}) {
      const PlanPoint at{offset * std::cos(0.3), offset * std::sin(0.3)};
      const double low = westergaardPolygonStress(inscribed, at, z, 0.0);
      const double high = westergaardPolygonStress(circumscribed, at, z, 0.0);
      const double circle = westergaardCircleStress(radius, offset, z, 0.0);
      SCOPED_TRACE(::testing::Message() << "z " << z << " offset " << offset);
      EXPECT_LT(high - low, 5e-6);
      EXPECT_GE(circle, low - 1e-12);
      EXPECT_LE(circle, high + 1e-12);
    }
    const double inside = westergaardCircleStress(radius, radius - 1e-12, z, 0.0);
    const double outside = westergaardCircleStress(radius, radius + 1e-12, z, 0.0);
    EXPECT_NEAR(inside, outside, 1e-8);
    EXPECT_NEAR(westergaardCircleStress(radius, radius, z, 0.0), inside, 1e-8);
  }
}

// At depth 0 an area carries its pressure where it is loaded, half on an edge or the rim, and
// nothing elsewhere; concentrated loads give 0 off the load and +infinity on it. With nu = 1/2
// (eta = 0) nothing spreads at any depth.
TEST(WestergaardStress, AtTheSurfaceOrWithoutSpreading) {
  const std::vector<PlanPoint> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  EXPECT_NEAR(westergaardPolygonStress(square, {1, 1}, 0.0, 0.0), 1.0, 1e-15);
  EXPECT_NEAR(westergaardPolygonStress(square, {1, 0}, 0.0, 0.3), 0.5, 1e-15);
  EXPECT_NEAR(westergaardPolygonStress(square, {3, 1}, 0.0, 0.0), 0.0, 1e-15);
  EXPECT_EQ(westergaardCircleStress(1.0, 0.5, 0.0, 0.0), 1.0);
  EXPECT_EQ(westergaardCircleStress(1.0, 1.0, 0.0, 0.0), 0.5);
  EXPECT_EQ(westergaardCircleStress(1.0, 1.5, 0.0, 0.0), 0.0);
  EXPECT_EQ(westergaardPointLoadStress(0.5, 0.0, 0.0), 0.0);
  EXPECT_TRUE(std::isinf(westergaardPointLoadStress(0.0, 0.0, 0.0)));
  EXPECT_EQ(westergaardInfiniteLineLoadStress(0.5, 0.0, 0.0), 0.0);
  EXPECT_TRUE(std::isinf(westergaardInfiniteLineLoadStress(0.0, 0.0, 0.0)));
  EXPECT_EQ(westergaardLineLoadStress({0, 0}, {2, 0}, {1, 0.5}, 0.0, 0.0), 0.0);
  EXPECT_EQ(westergaardLineLoadStress({0, 0}, {2, 0}, {3, 0}, 0.0, 0.0), 0.0);
  EXPECT_TRUE(std::isinf(westergaardLineLoadStress({0, 0}, {2, 0}, {1, 0}, 0.0, 0.0)));
  EXPECT_EQ(westergaardCircleStress(1.0, 0.5, 3.0, 0.5), 1.0);
  EXPECT_NEAR(westergaardPolygonStress(square, {0, 0}, 3.0, 0.5), 0.25, 1e-15);
  EXPECT_EQ(westergaardPointLoadStress(0.5, 3.0, 0.5), 0.0);
}

// The point load integrated along the segment numerically (composite Simpson, 20000
// intervals); long segments approach the infinite line load k / (pi (k^2 + x^2)).
TEST(WestergaardStress, LineLoadIsTheIntegratedPointLoad) {
  const PlanPoint from{-1.0, 0.5};
  const PlanPoint to{3.0, 2.5};
  constexpr int kIntervals = 20000;
  for (const double nu : {0.0, 0.3}) {
    for (const double z : {0.2, 1.0, 5.0}) {
      for (const PlanPoint at : {PlanPoint{1.0, 1.5}, PlanPoint{0.0, 3.0}, PlanPoint{6.0, 4.0}}) {
        double sum = 0.0;
        for (int i = 0; i <= kIntervals; ++i) {
          const double t = static_cast<double>(i) / kIntervals;
          const double x = from.x + t * (to.x - from.x) - at.x;
          const double y = from.y + t * (to.y - from.y) - at.y;
          sum += testing::simpsonWeight(i, kIntervals) * referencePointLoad(x * x + y * y, z, nu);
        }
        const double integrated = sum * std::sqrt(20.0) / kIntervals / 3.0;
        EXPECT_NEAR(westergaardLineLoadStress(from, to, at, z, nu), integrated, 1e-10)
            << "nu " << nu << " z " << z << " at " << at.x << ", " << at.y;
        EXPECT_NEAR(westergaardLineLoadStress(to, from, at, z, nu) /
                        westergaardLineLoadStress(from, to, at, z, nu),
                    1.0, 1e-14);
      }
    }
  }
  for (const double nu : {0.0, 0.3}) {
    const double eta = referenceEta(nu);
    const double k = eta * 1.5;
    const double infinite = k / (std::numbers::pi * (k * k + 0.7 * 0.7));
    EXPECT_NEAR(westergaardInfiniteLineLoadStress(0.7, 1.5, nu), infinite, 1e-15);
    EXPECT_NEAR(westergaardLineLoadStress({0.7, -1e5}, {0.7, 1e5}, {0, 0}, 1.5, nu) / infinite, 1.0,
                1e-9);
  }
  EXPECT_EQ(westergaardLineLoadStress({1, 1}, {1, 1}, {0, 0}, 1.0, 0.0), 0.0);
}

}  // namespace
}  // namespace veldor
