#include "html/drawn_shapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veldor::html {
namespace {

PlanBox boxOf(double xMin, double yMin, double xMax, double yMax) {
  PlanBox box;
  box.include(xMin, yMin);
  box.include(xMax, yMax);
  return box;
}

double areaOf(const Polygon& polygon) {
  double twice = 0;
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const PlanXY& p = polygon[k];
    const PlanXY& q = polygon[(k + 1) % polygon.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return 0.5 * std::fabs(twice);
}

DrawnLoad longLoad(std::int32_t kind, PlanVertex a, PlanVertex b, double width) {
  DrawnLoad load;
  load.kind = kind;
  load.vertices = {a, b};
  load.width = width;
  return load;
}

TEST(ClippedToBox, PolygonsKeepWhatLiesInsideTheBox) {
  const PlanBox box = boxOf(0, 0, 2, 2);
  // The triangle x + y <= 4 covers the whole box; a band across it keeps 2 x 1 of itself.
  EXPECT_DOUBLE_EQ(areaOf(clippedToBox({{0, 0}, {4, 0}, {0, 4}}, box)), 4.0);
  EXPECT_DOUBLE_EQ(areaOf(clippedToBox({{-10, 0.5}, {10, 0.5}, {10, 1.5}, {-10, 1.5}}, box)), 2.0);
  // Half the box under the diagonal x = y: a triangle of area 2.
  EXPECT_DOUBLE_EQ(areaOf(clippedToBox({{-5, -5}, {5, -5}, {5, 5}}, box)), 2.0);
  EXPECT_TRUE(clippedToBox({{3, 3}, {4, 3}, {4, 4}}, box).empty());
}

TEST(ClippedToBox, SegmentsKeepTheirPartInsideOrNone) {
  const PlanBox box = boxOf(0, 0, 2, 2);
  struct Case {
    IsoSegment segment;
    bool seen;
    IsoSegment part;
  };
  const Case cases[] = {
      {{{-1, 1}, {3, 1}}, true, {{0, 1}, {2, 1}}},         // across, horizontal
      {{{1, 3}, {1, -1}}, true, {{1, 2}, {1, 0}}},         // across, vertical and downward
      {{{-1, -1}, {3, 3}}, true, {{0, 0}, {2, 2}}},        // the diagonal
      {{{0.5, 0.5}, {1, 1}}, true, {{0.5, 0.5}, {1, 1}}},  // wholly inside
      {{{-1, 3}, {3, 3}}, false, {}},                      // above the box
      {{{1.5, 3}, {3, 1.5}}, false, {}},                   // x + y = 4.5 passes the corner (2, 2)
  };
  for (const Case& c : cases) {
    const std::optional<IsoSegment> part = clippedToBox(c.segment, box);
    ASSERT_EQ(part.has_value(), c.seen) << c.segment.from.x << "," << c.segment.from.y;
    if (!part) continue;
    EXPECT_NEAR(part->from.x, c.part.from.x, 1e-12);
    EXPECT_NEAR(part->from.y, c.part.from.y, 1e-12);
    EXPECT_NEAR(part->to.x, c.part.to.x, 1e-12);
    EXPECT_NEAR(part->to.y, c.part.to.y, 1e-12);
  }
}

TEST(BandAcross, AStripsBandCutToTheBoxSpansItAndSitsLeftOfItsDirection) {
  const PlanBox box = boxOf(0, -5, 20, 5);
  // Along +X, 2 wide: from y = -1 to 1 across the whole box, 20 x 2.
  const DrawnLoad strip = longLoad(kStripLoad, {5, 0}, {6, 0}, 2);
  const Polygon band = clippedToBox(bandAcross(strip, 1, -1, box), box);
  EXPECT_NEAR(areaOf(band), 40.0, 1e-9);
  // Only the left half (positive offsets): y from 0 to 1, seen from (5, 0) toward (6, 0).
  const Polygon left = clippedToBox(bandAcross(strip, 1, 0, box), box);
  for (const PlanXY& p : left) {
    EXPECT_GE(p.y, -1e-12);
    EXPECT_LE(p.y, 1 + 1e-12);
  }
  EXPECT_NEAR(areaOf(left), 20.0, 1e-9);
  // A centreline with no direction has no band.
  EXPECT_TRUE(bandAcross(longLoad(kStripLoad, {5, 0}, {5, 0}, 2), 1, -1, box).empty());
  EXPECT_FALSE(lineAcross(longLoad(kStripLoad, {5, 0}, {5, 0}, 2), 0, box).has_value());
}

TEST(ExtentPoints, OutlinesByTheirVerticesLongLoadsAcrossTheirWidthAtTheirTwoVertices) {
  DrawnLoad outline;
  outline.kind = kExcavationLoad;
  outline.vertices = {{30, 0}, {40, 0}, {40, 12}};
  EXPECT_EQ(extentPoints(outline).size(), 3u);

  // A 3-4-5 direction: along (0.6, 0.8), left (-0.8, 0.6); half of a 2 m strip either side.
  const std::vector<PlanXY> strip = extentPoints(longLoad(kStripLoad, {0, 0}, {3, 4}, 2));
  const PlanXY expected[] = {{-0.8, 0.6}, {0.8, -0.6}, {2.2, 4.6}, {3.8, 3.4}};
  ASSERT_EQ(strip.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(strip[k].x, expected[k].x, 1e-12) << k;
    EXPECT_NEAR(strip[k].y, expected[k].y, 1e-12) << k;
  }
}

TEST(DrawnRegion, TakesInARoadEmbankmentsToesAtItsGivenPointsNotItsLength) {
  // Crest 12 m, slopes 2:1, 2.5 m high: the toes lie 6 + 2 x 2.5 = 11 m from the centreline.
  DrawnLoad road = longLoad(kEmbankmentLoad, {0, -20}, {40, -20}, 12);
  road.sideSlope = 2;
  road.height = 2.5;
  EXPECT_DOUBLE_EQ(halfWidthOf(road), 11.0);
  PageData page;
  page.drawnLoads.push_back({road, 50});
  page.points.push_back({1, 20, 0, 0, {}, {}, {}});
  const PlanBox drawn = drawnRegion(page);
  EXPECT_DOUBLE_EQ(drawn.xMin, 0);
  EXPECT_DOUBLE_EQ(drawn.xMax, 40);
  EXPECT_DOUBLE_EQ(drawn.yMin, -31);
  EXPECT_DOUBLE_EQ(drawn.yMax, 0);
}

}  // namespace
}  // namespace veldor::html
