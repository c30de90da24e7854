#include "html/point_triangulation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veldor::html {
namespace {

double signedArea(const std::vector<PlanXY>& sites, const Triangle& t) {
  const PlanXY& a = sites[t[0]];
  const PlanXY& b = sites[t[1]];
  const PlanXY& c = sites[t[2]];
  return 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// The circumcircle of each triangle, from its centre's formula, holds no other site: checked
// by brute force, apart from the predicate the triangulation uses.
void expectEmptyCircumcircles(const std::vector<PlanXY>& sites,
                              const std::vector<Triangle>& triangles) {
  for (const Triangle& t : triangles) {
    const PlanXY& a = sites[t[0]];
    const PlanXY& b = sites[t[1]];
    const PlanXY& c = sites[t[2]];
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    const double ux = (a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d;
    const double uy = (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d;
    const double r = std::hypot(a.x - ux, a.y - uy);
    for (const PlanXY& p : sites) EXPECT_GE(std::hypot(p.x - ux, p.y - uy), r * (1 - 1e-9));
  }
}

TEST(DelaunayTriangles, RegularGridOfCocircularCornersIsCoveredOnceCounterClockwise) {
  // 4 x 3 nodes 20 apart: 6 cells of 400, two triangles each, covering the 60 x 40 rectangle.
  std::vector<PlanXY> sites;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 4; ++i) sites.push_back({20.0 * i, 20.0 * j});
  }
  const std::vector<Triangle> triangles = delaunayTriangles(sites);
  ASSERT_EQ(triangles.size(), 12u);
  double area = 0;
  for (const Triangle& t : triangles) {
    EXPECT_NEAR(signedArea(sites, t), 200.0, 1e-9);
    area += signedArea(sites, t);
  }
  EXPECT_NEAR(area, 2400.0, 1e-9);
  expectEmptyCircumcircles(sites, triangles);
}

TEST(DelaunayTriangles, ScatteredSitesFillTheirHullWithEmptyCircumcircles) {
  // The hull of these seven sites is the square (0, 0) to (10, 10), area 100.
  const std::vector<PlanXY> sites = {{0, 0}, {10, 0},  {10, 10}, {0, 10},
                                     {3, 4}, {7, 2.5}, {5.5, 8}};
  const std::vector<Triangle> triangles = delaunayTriangles(sites);
  // n sites with h on the hull: 2n - h - 2 = 14 - 4 - 2 = 8 triangles.
  ASSERT_EQ(triangles.size(), 8u);
  double area = 0;
  for (const Triangle& t : triangles) area += signedArea(sites, t);
  EXPECT_NEAR(area, 100.0, 1e-9);
  expectEmptyCircumcircles(sites, triangles);
}

TEST(DelaunayTriangles, RepeatedSitesAreLeftOutAndALineGivesNothing) {
  const std::vector<PlanXY> repeated = {{0, 0}, {4, 0}, {0, 0}, {0, 3}, {4, 0}};
  const std::vector<Triangle> one = delaunayTriangles(repeated);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(signedArea(repeated, one[0]), 6.0, 1e-12);
  EXPECT_TRUE(delaunayTriangles({{0, 0}, {1, 1}, {2, 2}, {5, 5}}).empty());
  EXPECT_TRUE(delaunayTriangles({{0, 0}, {1, 1}}).empty());
}

}  // namespace
}  // namespace veldor::html
