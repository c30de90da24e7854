#include "html/contour_bands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace veldor::html {
namespace {

GridField sampled(float x0, float y0, float spacing, int nx, int ny,
                  const std::function<double(double, double)>& f) {
  GridField grid{x0, y0, spacing, spacing, nx, ny, {}};
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i)
      grid.value.push_back(static_cast<float>(f(x0 + i * spacing, y0 + j * spacing)));
  }
  return grid;
}

double areaOf(const ContourBand& band) {
  double area = 0.0;
  for (const Polygon& piece : band.pieces) area += polygonArea(piece);
  return area;
}

// Every vertex of a band lies within its levels: the field is exact on the pieces.
void expectVerticesWithin(const ContourBand& band, const std::function<double(double, double)>& f) {
  for (const Polygon& piece : band.pieces) {
    for (const PlanXY& v : piece) {
      EXPECT_GE(f(v.x, v.y), band.lower - 1e-6) << v.x << " " << v.y;
      EXPECT_LE(f(v.x, v.y), band.upper + 1e-6) << v.x << " " << v.y;
    }
  }
}

TEST(FillBands, TiltedPlaneGivesTheAreasBetweenItsLevelLines) {
  // f = 2x + y over [0, 3] x [0, 3]; the part where f <= c has area 1.5625 for c = 2.5,
  // 5.25 for c = 5, 8.4375 for c = 7.5 and 9 (all) for c = 10.
  const auto f = [](double x, double y) { return 2 * x + y; };
  const GridField grid = sampled(0, 0, 0.5f, 7, 7, f);
  const std::vector<ContourBand> bands = fillBands(grid, {0.0f, 2.5f, 5.0f, 7.5f, 10.0f});
  ASSERT_EQ(bands.size(), 4u);
  const double expected[] = {1.5625, 5.25 - 1.5625, 8.4375 - 5.25, 9.0 - 8.4375};
  for (std::size_t b = 0; b < 4; ++b) {
    EXPECT_NEAR(areaOf(bands[b]), expected[b], 1e-9) << "band " << b;
    expectVerticesWithin(bands[b], f);
  }
}

TEST(FillBands, PlaneAlongXGivesStripsBoundedByTheLevels) {
  const auto f = [](double x, double) { return x; };
  const GridField grid = sampled(0, 0, 1.0f, 5, 3, f);
  const std::vector<ContourBand> bands = fillBands(grid, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f});
  for (const ContourBand& band : bands) {
    EXPECT_NEAR(areaOf(band), 2.0, 1e-12);
    double low = 1e9, high = -1e9;
    for (const Polygon& piece : band.pieces) {
      for (const PlanXY& v : piece) {
        low = std::min(low, v.x);
        high = std::max(high, v.x);
      }
    }
    EXPECT_DOUBLE_EQ(low, band.lower);
    EXPECT_DOUBLE_EQ(high, band.upper);
  }
}

TEST(FillBands, PyramidGivesDiamondRings) {
  // f = |x| + |y| is linear on every triangle when the axes are grid lines; the part where
  // f <= c is a diamond of area 2c^2, so the ring between 1 and 2 has area 8 - 2 = 6.
  const auto f = [](double x, double y) { return std::fabs(x) + std::fabs(y); };
  const GridField grid = sampled(-3, -3, 0.25f, 25, 25, f);
  const std::vector<ContourBand> bands = fillBands(grid, {0.0f, 1.0f, 2.0f, 3.0f, 6.0f});
  EXPECT_NEAR(areaOf(bands[0]), 2.0, 1e-9);
  EXPECT_NEAR(areaOf(bands[1]), 6.0, 1e-9);
  EXPECT_NEAR(areaOf(bands[2]), 10.0, 1e-9);
  EXPECT_NEAR(areaOf(bands[3]), 36.0 - 18.0, 1e-9);
  for (const ContourBand& band : bands) expectVerticesWithin(band, f);
}

TEST(FillBands, ConeBandsApproachCircularRingsAndCoverTheGrid) {
  const auto f = [](double x, double y) { return std::hypot(x, y); };
  const GridField grid = sampled(-3, -3, 0.1f, 61, 61, f);
  const std::vector<ContourBand> bands = fillBands(grid, {0.0f, 1.0f, 2.0f, 5.0f});
  const double pi = std::acos(-1.0);
  EXPECT_NEAR(areaOf(bands[0]), pi, 0.01 * pi);
  EXPECT_NEAR(areaOf(bands[1]), 3 * pi, 0.01 * 3 * pi);
  EXPECT_NEAR(areaOf(bands[0]) + areaOf(bands[1]) + areaOf(bands[2]), 36.0,
              1e-5);  // 0.1f is not exact
}

TEST(IsoLines, ConeLevelLiesOnItsCircle) {
  const GridField grid =
      sampled(-3, -3, 0.1f, 61, 61, [](double x, double y) { return std::hypot(x, y); });
  const std::vector<IsoLine> lines = isoLines(grid, {1.0f, 2.0f});
  for (const IsoLine& line : lines) {
    ASSERT_FALSE(line.segments.empty());
    double length = 0.0;
    for (const IsoSegment& s : line.segments) {
      EXPECT_NEAR(std::hypot(s.from.x, s.from.y), line.level, 0.01);
      length += std::hypot(s.to.x - s.from.x, s.to.y - s.from.y);
    }
    EXPECT_NEAR(length, 2 * std::acos(-1.0) * line.level, 0.02 * line.level);
  }
}

TEST(FillBands, UniformFieldFallsInOneBand) {
  const GridField grid = sampled(0, 0, 1.0f, 3, 3, [](double, double) { return 0.0; });
  const std::vector<ContourBand> bands = fillBands(grid, bandLevels(0.0f, 0.0f, 8));
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_NEAR(areaOf(bands[0]), 4.0, 1e-12);
  EXPECT_TRUE(isoLines(grid, {0.0f})[0].segments.empty());
}

TEST(BandLevels, RoundStepsEncloseTheRange) {
  struct Case {
    float low, high;
    int target;
    std::vector<float> levels;
  };
  const Case cases[] = {
      {0.0f, 2.282f, 8, {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f}},
      {0.3f, 0.97f, 8, {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f}},
      {-1.2f, 3.4f, 5, {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f, 4.0f}},
      {0.0f, 18.0f, 8, {0.0f, 2.5f, 5.0f, 7.5f, 10.0f, 12.5f, 15.0f, 17.5f, 20.0f}},
      {0.0f, 0.0f, 8, {0.0f, 1.0f}},
      {2.5f, 2.5f, 8, {2.5f, 2.75f}},
  };
  for (const Case& c : cases) {
    const std::vector<float> levels = bandLevels(c.low, c.high, c.target);
    ASSERT_EQ(levels.size(), c.levels.size()) << c.low << " " << c.high;
    for (std::size_t k = 0; k < levels.size(); ++k) EXPECT_NEAR(levels[k], c.levels[k], 1e-6);
  }
}

TEST(FillBandsOnPoints, PlaneSampledAtScatteredPointsGivesItsExactBands) {
  // f = x + y at the corners and the centre of the square (0, 0) to (2, 2); the centre's
  // triangles carry the plane exactly: the part where f <= 1 is a right triangle of area 0.5,
  // f <= 2 half the square, 2; f <= 3 all but 0.5.
  PointField field;
  field.x = {0, 2, 2, 0, 1};
  field.y = {0, 0, 2, 2, 1};
  for (std::size_t k = 0; k < 5; ++k) field.value.push_back(field.x[k] + field.y[k]);
  field.triangles = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
  const std::vector<ContourBand> bands = fillBands(field, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f});
  const double expected[] = {0.5, 1.5, 1.5, 0.5};
  for (std::size_t b = 0; b < 4; ++b) {
    EXPECT_NEAR(areaOf(bands[b]), expected[b], 1e-12) << "band " << b;
    expectVerticesWithin(bands[b], [](double x, double y) { return x + y; });
  }
  // The line f = 2 is the diagonal from (2, 0) to (0, 2), length 2 sqrt 2.
  const std::vector<IsoLine> lines = isoLines(field, {2.0f});
  double length = 0;
  for (const IsoSegment& s : lines[0].segments) {
    length += std::hypot(s.to.x - s.from.x, s.to.y - s.from.y);
    EXPECT_NEAR(s.from.x + s.from.y, 2.0, 1e-12);
  }
  EXPECT_NEAR(length, 2 * std::sqrt(2.0), 1e-12);
}

}  // namespace
}  // namespace veldor::html
