#include "stress/polygon_gradient_stress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "graded_reference.h"

namespace veldor {
namespace {

using testing::rectangleByGradedIntegration;
using testing::triangleByGradedIntegration;

// A 2 x 1 rectangle, a scalene triangle and an L of three unit squares (reflex vertex at
// (1, 1)), anticlockwise.
const std::vector<PlanPoint> kRectangle{{0, 0}, {2, 0}, {2, 1}, {0, 1}};
const std::vector<PlanPoint> kTriangle{{0, 0}, {3, 0.5}, {1, 2}};
const std::vector<PlanPoint> kEll{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
const PlanGradient kGradient{1.0, -0.6};

// The largest pressure over the polygon: at one of its vertices, the pressure being linear.
double largestPressure(const std::vector<PlanPoint>& polygon, PlanPoint at, PlanGradient g) {
  double largest = 0.0;
  for (const PlanPoint& v : polygon)
    largest = std::max(largest, std::fabs(g.x * (v.x - at.x) + g.y * (v.y - at.y)));
  return largest;
}

// Against the point load times the pressure integrated numerically on grids graded towards the
// point: the rectangle as four rectangles cornered at the point, the triangle as the triangles
// from the point to its sides when the point lies on it (inside, on an edge, on a vertex) and
// whole from outside. Depths from a thousandth of the polygon's size to a hundred times it;
// agreement to 1e-6 of the largest pressure over the polygon.
TEST(PolygonGradientStress, MatchesThePointLoadTimesThePressureIntegrated) {
  auto pressure = [](double x, double y) { return kGradient.x * x + kGradient.y * y; };
  const PlanPoint rectanglePoints[] = {{0.7, 0.4}, {1.2, 0.0}, {2.0, 1.0}, {2.3, 0.5}, {-3, 2.5}};
  for (const double z : {0.002, 0.1, 1.0, 10.0, 200.0}) {
    for (const PlanPoint& p : rectanglePoints) {
      SCOPED_TRACE(::testing::Message() << "rectangle, z " << z << " at " << p.x << ", " << p.y);
      const double reference =
          rectangleByGradedIntegration(-p.x, 2 - p.x, -p.y, 1 - p.y, z, pressure);
      EXPECT_NEAR(polygonGradientVerticalStress(kRectangle, p, z, kGradient), reference,
                  1e-6 * largestPressure(kRectangle, p, kGradient));
    }
  }
  struct TrianglePoint {
    PlanPoint at;
    bool onTheTriangle;
  };
  const TrianglePoint trianglePoints[] = {
      {{1.2, 0.8}, true}, {{1.5, 0.25}, true}, {{3.0, 0.5}, true}, {{-1.0, 2.0}, false}};
  for (const double z : {0.003, 0.15, 1.5, 15.0, 300.0}) {
    for (const TrianglePoint& tp : trianglePoints) {
      const PlanPoint p = tp.at;
      SCOPED_TRACE(::testing::Message() << "triangle, z " << z << " at " << p.x << ", " << p.y);
      const double origin[2] = {0.0, 0.0};
      double corners[3][2];
      for (int k = 0; k < 3; ++k) {
        corners[k][0] = kTriangle[k].x - p.x;
        corners[k][1] = kTriangle[k].y - p.y;
      }
      double reference = 0.0;
      if (tp.onTheTriangle) {
        for (int k = 0; k < 3; ++k)
          reference +=
              triangleByGradedIntegration(origin, corners[k], corners[(k + 1) % 3], z, pressure);
      } else {
        reference = triangleByGradedIntegration(corners[0], corners[1], corners[2], z, pressure);
      }
      EXPECT_NEAR(polygonGradientVerticalStress(kTriangle, p, z, kGradient), reference,
                  1e-6 * largestPressure(kTriangle, p, kGradient));
    }
  }
}

// The whole pressure p0 + g (x - x0) from a reference point other than the stress point,
// against the same integration of that pressure; at depth 0 it is the pressure at the point
// times the share of the angle covered (1 inside, 1/2 on an edge, 3/4 at the L's reflex
// vertex, 0 outside).
TEST(PolygonGradientStress, AddsTheUniformPartAtThePointsPressure) {
  const PlanPoint reference{0.5, 2.0};
  const double p0 = 3.0;
  const PlanGradient g{-0.8, 0.5};
  auto pressureAt = [&](double x, double y) {
    return p0 + g.x * (x - reference.x) + g.y * (y - reference.y);
  };
  const PlanPoint points[] = {{0.7, 0.4}, {2.0, 0.3}, {0.0, 0.0}, {3.0, -1.0}};
  for (const double z : {0.004, 0.5, 5.0}) {
    for (const PlanPoint& p : points) {
      SCOPED_TRACE(::testing::Message() << "z " << z << " at " << p.x << ", " << p.y);
      auto pressure = [&](double x, double y) { return pressureAt(x + p.x, y + p.y); };
      EXPECT_NEAR(linearPressureVerticalStress(kRectangle, p, z, reference, p0, g),
                  rectangleByGradedIntegration(-p.x, 2 - p.x, -p.y, 1 - p.y, z, pressure), 1e-6);
    }
  }
  struct Case {
    PlanPoint at;
    double share;
  };
  const Case cases[] = {{{0.5, 0.5}, 1.0},
                        {{1.0, 1.5}, 0.5},
                        {{1.0, 1.0}, 0.75},
                        {{0.0, 2.0}, 0.25},
                        {{1.5, 1.5}, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
    EXPECT_NEAR(linearPressureVerticalStress(kEll, c.at, 0.0, reference, p0, g),
                c.share * pressureAt(c.at.x, c.at.y), 1e-14);
  }
}

// The varying part is zero at the point, so it vanishes with the depth everywhere: 0 at depth
// 0, and within 2 z n |g| / pi for a polygon of n edges (h times each vertex's value in an
// edge's bracket is at most 2 |g|: |w| <= |g| h, |s| <= R, h^2 <= h^2 + z^2 and h <= R).
TEST(PolygonGradientStress, VanishesWithTheDepth) {
  const PlanPoint points[] = {{0.5, 0.5}, {1.0, 1.5}, {1.0, 1.0}, {0.0, 2.0}, {1.5, 1.5}};
  const double steepness = std::hypot(kGradient.x, kGradient.y);
  for (const PlanPoint& p : points) {
    SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y);
    EXPECT_EQ(polygonGradientVerticalStress(kEll, p, 0.0, kGradient), 0.0);
    for (const double z : {1e-9, 1e-5, 1e-2}) {
      EXPECT_LE(std::fabs(polygonGradientVerticalStress(kEll, p, z, kGradient)),
                2.0 * z * 6.0 * steepness / std::numbers::pi);
    }
  }
}

// The rectangle [0, 2] x [0, 1] far below (z = 10 and 100 times its size): the pressure's
// resultant F = A g.(c - P) at the centroid c = (1, 1/2) as a point load, and its moment
// about the centroid, M = J g with J = diag(A 2^2 / 12, A 1^2 / 12) = diag(2/3, 1/6), through
// the point load's gradient: sigma ~ K(e) F - 15 z^3 (M.e) / (2 pi (e^2 + z^2)^(7/2)),
// e = c - P, K the point load's stress per unit load. What remains is of order (size / z)^2.
TEST(PolygonGradientStress, FarBelowActsAsItsResultantAndMoment) {
  const double area = 2.0;
  const PlanPoint centroid{1.0, 0.5};
  const PlanGradient moment{2.0 / 3.0 * kGradient.x, 1.0 / 6.0 * kGradient.y};
  const double size = 2.0;
  for (const double z : {20.0, 200.0}) {
    for (const PlanPoint& p : {PlanPoint{0.0, 0.0}, PlanPoint{1.3, 0.2}, PlanPoint{2.0, 0.7}}) {
      SCOPED_TRACE(::testing::Message() << "z " << z << " at " << p.x << ", " << p.y);
      const double ex = centroid.x - p.x;
      const double ey = centroid.y - p.y;
      const double force = area * (kGradient.x * ex + kGradient.y * ey);
      const double far = ex * ex + ey * ey + z * z;
      const double pointLoad = 3.0 * z * z * z / (2.0 * std::numbers::pi * std::pow(far, 2.5));
      const double tilt = 15.0 * z * z * z * (moment.x * ex + moment.y * ey) /
                          (2.0 * std::numbers::pi) / std::pow(far, 3.5);
      const double expected = pointLoad * force - tilt;
      EXPECT_NEAR(polygonGradientVerticalStress(kRectangle, p, z, kGradient) / expected, 1.0,
                  0.5 * (size / z) * (size / z));
    }
  }
}

// The L cut into two rectangles gives the sum of the two, also for points on the cut and at
// the reflex vertex; an area symmetric about the point (the rectangle about its centre) under
// a pressure odd about the point gives nothing; either winding, any first vertex and a turn of
// plan, point and gradient together give the same stress.
TEST(PolygonGradientStress, AddsOverPartsAndKnowsNoWindingNorOrientation) {
  const std::vector<PlanPoint> lower{{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  const std::vector<PlanPoint> upper{{0, 1}, {1, 1}, {1, 2}, {0, 2}};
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
  const PlanPoint turnedGradient = turned({kGradient.x, kGradient.y});
  const PlanGradient rotatedGradient{turnedGradient.x, turnedGradient.y};
  for (const double z : {0.01, 0.7, 4.0}) {
    for (const PlanPoint& p :
         {PlanPoint{0.3, 0.4}, PlanPoint{0.5, 1.0}, PlanPoint{1.0, 1.0}, PlanPoint{1.5, 1.5}}) {
      SCOPED_TRACE(::testing::Message() << "z " << z << " at " << p.x << ", " << p.y);
      const double stress = polygonGradientVerticalStress(kEll, p, z, kGradient);
      EXPECT_NEAR(stress,
                  polygonGradientVerticalStress(lower, p, z, kGradient) +
                      polygonGradientVerticalStress(upper, p, z, kGradient),
                  1e-14);
      EXPECT_NEAR(polygonGradientVerticalStress(reversed, p, z, kGradient), stress, 1e-15);
      EXPECT_NEAR(polygonGradientVerticalStress(shifted, p, z, kGradient), stress, 1e-15);
      EXPECT_NEAR(polygonGradientVerticalStress(rotated, turned(p), z, rotatedGradient), stress,
                  1e-13);
    }
    EXPECT_NEAR(polygonGradientVerticalStress(kRectangle, {1.0, 0.5}, z, kGradient), 0.0, 1e-15);
  }
}

// Flamant's line load, sigma_z = 2 p z^3 / (pi (x^2 + z^2)^2) per unit length, integrated
// across a strip of width b under the pressure q x' / b (composite Simpson, 2000 intervals):
// the plane-strain stress of a triangular strip load at offset x from its zero edge.
double triangularStripByIntegration(double q, double b, double x, double z) {
  constexpr int kIntervals = 2000;
  const double step = b / kIntervals;
  double sum = 0.0;
  for (int i = 0; i <= kIntervals; ++i) {
    const double along = i * step;
    const double d = x - along;
    sum += testing::simpsonWeight(i, kIntervals) * 2.0 * (q * along / b) * z * z * z /
           (std::numbers::pi * (d * d + z * z) * (d * d + z * z));
  }
  return sum * step / 3.0;
}

// A strip 2 wide and 4000 long (what lies beyond its ends adds less than 1e-10 at these depths)
// under a pressure rising from 0 to q = 10 across its width, at mid-length: the plane-strain
// solution. At depth b, the triangular strip's closed form (Das),
// (q / 2 pi) [(2 x / b) alpha - sin 2 delta], gives by hand q / 4 below the high edge
// (alpha = pi / 4, delta = 0) and q / (2 pi) below the zero edge (alpha = pi / 4,
// delta = -pi / 4).
TEST(PolygonGradientStress, LongStripGivesTheLineLoadAcrossItsWidth) {
  const double width = 2.0, halfLength = 2000.0, q = 10.0;
  const std::vector<PlanPoint> strip{
      {0, -halfLength}, {width, -halfLength}, {width, halfLength}, {0, halfLength}};
  for (const double z : {0.5, 2.0, 6.0}) {
    for (const double x : {-1.0, 0.0, 0.7, 2.0, 3.5}) {
      SCOPED_TRACE(::testing::Message() << "z " << z << " at x " << x);
      EXPECT_NEAR(
          linearPressureVerticalStress(strip, {x, 0.0}, z, {0.0, 0.0}, 0.0, {q / width, 0.0}),
          triangularStripByIntegration(q, width, x, z), 1e-6 * q);
    }
  }
  const auto byHand = [&](double x) {
    return linearPressureVerticalStress(strip, {x, 0.0}, width, {0.0, 0.0}, 0.0, {q / width, 0.0});
  };
  EXPECT_NEAR(byHand(width), q / 4.0, 1e-6 * q);
  EXPECT_NEAR(byHand(0.0), q / (2.0 * std::numbers::pi), 1e-6 * q);
}

}  // namespace
}  // namespace veldor
