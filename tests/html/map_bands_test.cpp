#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "html/band_outlines.h"
#include "html/map_fixtures.h"
#include "html/map_surface.h"

namespace veldor::html {
namespace {

constexpr double kPi = 3.14159265358979323846;

double bandArea(const BandOutline& band) {
  double area = 0;
  for (const BandArea& a : band.areas) {
    area += 0.5 * twiceSignedArea(a.outer);
    for (const Polygon& hole : a.holes) area += 0.5 * twiceSignedArea(hole);
  }
  return area;
}

// The plane s = 10 + 0.5 x + 0.25 y on a 10 x 10 grid of unit cells from the origin, turned
// 30 degrees. At the corners (0, 0), (8.660, 5), (3.660, 13.660) and (-5, 8.660) it is 10,
// 15.580, 15.245 and 9.665: a range of 5.915, about 8 bands of 1 from 9 to 16.
const PlanField kPlane = [](double x, double y) { return 10 + 0.5 * x + 0.25 * y; };

MapView turnedPlane() { return gridMap(0, 0, 1, 1, 11, 11, 30, kPlane); }

TEST(MapBands, PlaneOnTurnedGridHasItsBoundariesOnTheLevels) {
  const MapView map = turnedPlane();
  const std::vector<float> levels = mapLevels(map);
  ASSERT_EQ(levels, (std::vector<float>{9, 10, 11, 12, 13, 14, 15, 16}));
  const std::vector<BandOutline> bands = bandOutlines(mapSurface(map), levels);
  ASSERT_EQ(bands.size(), 7u);
  const double turn = 30 * kPi / 180;
  for (const BandOutline& band : bands) {
    // A plane gives each band one area without holes.
    ASSERT_EQ(band.areas.size(), 1u) << band.lower;
    EXPECT_TRUE(band.areas[0].holes.empty());
    EXPECT_GT(twiceSignedArea(band.areas[0].outer), 0);
    for (const PlanXY& p : band.areas[0].outer) {
      // Back to grid coordinates: a vertex inside the grid lies on one of the band's levels.
      const double u = p.x * std::cos(turn) + p.y * std::sin(turn);
      const double v = -p.x * std::sin(turn) + p.y * std::cos(turn);
      const bool onEdge = std::fabs(u) < 1e-9 || std::fabs(u - 10) < 1e-9 || std::fabs(v) < 1e-9 ||
                          std::fabs(v - 10) < 1e-9;
      const double s = kPlane(p.x, p.y);
      if (onEdge) {
        EXPECT_GE(s, band.lower - 1e-9);
        EXPECT_LE(s, band.upper + 1e-9);
      } else {
        EXPECT_TRUE(std::fabs(s - band.lower) < 1e-9 || std::fabs(s - band.upper) < 1e-9)
            << "(" << p.x << ", " << p.y << ") has " << s;
      }
    }
  }
  // Below 10: 0.5 x + 0.25 y < 0, in grid coordinates u < k v with
  // k = (0.5 sin 30 - 0.25 cos 30) / (0.5 cos 30 + 0.25 sin 30) = 0.060024: the triangle
  // (0, 0), (0, 10), (10 k, 10) of area 50 k = 3.0012.
  const double k = (0.5 * std::sin(turn) - 0.25 * std::cos(turn)) /
                   (0.5 * std::cos(turn) + 0.25 * std::sin(turn));
  EXPECT_NEAR(bandArea(bands[0]), 50 * k, 1e-9);
  // The bands cover the grid's 100 square units once.
  double total = 0;
  for (const BandOutline& band : bands) total += bandArea(band);
  EXPECT_NEAR(total, 100, 1e-9);
}

TEST(MapBands, AreasAndHolesOfARoundTrough) {
  // s = x^2 + y^2 on [-4, 4]^2 by 0.1: the band [a, b] is the ring between the circles of
  // radius sqrt(a) and sqrt(b), of area pi (b - a) while both circles lie inside the grid.
  const MapView map =
      gridMap(-4, -4, 0.1, 0.1, 81, 81, 0, [](double x, double y) { return x * x + y * y; });
  const std::vector<float> levels = mapLevels(map);
  ASSERT_EQ(levels.front(), 0);
  ASSERT_EQ(levels[1], 5);  // 32 in about 8 bands: steps of 5
  const std::vector<BandOutline> bands = bandOutlines(mapSurface(map), levels);
  ASSERT_EQ(bands[0].areas.size(), 1u);
  EXPECT_TRUE(bands[0].areas[0].holes.empty());
  EXPECT_NEAR(bandArea(bands[0]), kPi * 5, 0.01 * kPi * 5);
  for (int b : {1, 2}) {  // up to radius sqrt(15) < 4: whole rings, each with its hole
    ASSERT_EQ(bands[b].areas.size(), 1u);
    ASSERT_EQ(bands[b].areas[0].holes.size(), 1u);
    EXPECT_LT(twiceSignedArea(bands[b].areas[0].holes[0]), 0);  // clockwise
    EXPECT_NEAR(bandArea(bands[b]), kPi * 5, 0.01 * kPi * 5);
  }
  // From 20 to 25 the circle of radius 4.47 crosses every side: four corners apart, less 4 x
  // the segments beyond the sides.
  EXPECT_EQ(bands[4].areas.size(), 4u);
  double total = 0;
  for (const BandOutline& band : bands) total += bandArea(band);
  EXPECT_NEAR(total, 64, 1e-9);
}

TEST(MapBands, PointsWithoutSettlementLeaveHoles) {
  // One interior node without settlement takes out the four unit cells round it.
  MapView map = turnedPlane();
  map.settlement[5 * 11 + 5] = std::numeric_limits<double>::quiet_NaN();
  double total = 0;
  for (const BandOutline& band : bandOutlines(mapSurface(map), mapLevels(map)))
    total += bandArea(band);
  EXPECT_NEAR(total, 96, 1e-9);
  // On a flat map (one band, 12 to 14) they make a hole of 2 x 2 in its one area.
  for (double& s : map.settlement) s = 12;
  map.settlement[5 * 11 + 5] = std::numeric_limits<double>::quiet_NaN();
  const std::vector<BandOutline> flat = bandOutlines(mapSurface(map), mapLevels(map));
  ASSERT_EQ(flat.size(), 1u);
  ASSERT_EQ(flat[0].areas.size(), 1u);
  ASSERT_EQ(flat[0].areas[0].holes.size(), 1u);
  EXPECT_NEAR(twiceSignedArea(flat[0].areas[0].holes[0]), -8, 1e-9);
  EXPECT_EQ(flat[0].areas[0].outer.size(), 4u);  // the grid's corners alone
}

TEST(MapBands, ScatteredPointsCoverTheirHull) {
  // A plane on 30 scattered points inside the square [0, 6]^2 with its four corners: the
  // Delaunay triangles cover the square, 36 square units.
  MapView map;
  std::uint32_t seed = 7;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / 16777216.0;
  };
  for (double c : {0.0, 6.0}) {
    for (double d : {0.0, 6.0}) {
      map.x.push_back(static_cast<float>(c));
      map.y.push_back(static_cast<float>(d));
    }
  }
  for (int k = 0; k < 30; ++k) {
    map.x.push_back(static_cast<float>(0.2 + 5.6 * next()));
    map.y.push_back(static_cast<float>(0.2 + 5.6 * next()));
  }
  for (std::size_t k = 0; k < map.x.size(); ++k)
    map.settlement.push_back(kPlane(map.x[k], map.y[k]));
  const std::vector<BandOutline> bands = bandOutlines(mapSurface(map), mapLevels(map));
  double total = 0;
  for (const BandOutline& band : bands) {
    total += bandArea(band);
    for (const BandArea& area : band.areas) {
      for (const PlanXY& p : area.outer) {
        const bool onEdge = p.x < 1e-6 || p.x > 6 - 1e-6 || p.y < 1e-6 || p.y > 6 - 1e-6;
        const double s = kPlane(p.x, p.y);
        if (!onEdge) {
          EXPECT_TRUE(std::fabs(s - band.lower) < 1e-6 || std::fabs(s - band.upper) < 1e-6);
        }
      }
    }
  }
  EXPECT_NEAR(total, 36, 1e-6);
}

TEST(MapSections, PlaneAlongTheLineAndGapsOffTheMap) {
  // From (1, 2) to (-9, 2) on the turned plane: 10.5 + 0.5 x at the start, 11 on the way; the
  // grid's edge from (0, 0) to (-5, 8.660) crosses y = 2 at x = -1.155, beyond which the
  // section is off the map.
  const MapSurface grid = mapSurface(turnedPlane());
  const std::vector<SectionSample> samples = sectionProfile(grid, {"A", 1, 2, -9, 2}, 11);
  ASSERT_EQ(samples.size(), 11u);
  for (const SectionSample& sample : samples) {
    const double x = 1 - sample.distance;
    if (x > -1.154) {
      ASSERT_TRUE(sample.settlement) << x;
      EXPECT_NEAR(*sample.settlement, 10 + 0.5 * x + 0.25 * 2, 1e-9);
    } else if (x < -1.156) {
      EXPECT_FALSE(sample.settlement) << x;
    }
  }
  EXPECT_NEAR(samples[1].distance, 1, 1e-12);
  // A bilinear cell is exact for s = u v too: at grid (2.5, 3.5) it is 8.75.
  MapView product = gridMap(0, 0, 1, 1, 5, 5, 0, [](double x, double y) { return x * y; });
  EXPECT_NEAR(*settlementAt(mapSurface(product), {2.5, 3.5}), 8.75, 1e-12);
}

}  // namespace
}  // namespace veldor::html
