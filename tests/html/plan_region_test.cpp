#include "html/plan_region.h"

#include <gtest/gtest.h>

namespace veldor::html {
namespace {

TEST(RectangleCorners, TurnTheXLengthSideToTheSlope) {
  // slope 0.75: cos 0.8, sin 0.6; a 10 x 5 rectangle centred at (1, 2).
  LoadedAreaView area;
  area.x = 1;
  area.y = 2;
  area.xLength = 10;
  area.yLength = 5;
  area.slope = 0.75f;
  const std::vector<PlanXY> c = rectangleCorners(area);
  const PlanXY expected[] = {{-1.5, -3.0}, {6.5, 3.0}, {3.5, 7.0}, {-4.5, 1.0}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(c[k].x, expected[k].x, 1e-6) << "corner " << k + 1;
    EXPECT_NEAR(c[k].y, expected[k].y, 1e-6) << "corner " << k + 1;
  }
}

TEST(LoadedRegion, CoversRotatedRectanglesCirclesAndPileFootprints) {
  PageData page;
  LoadedAreaView tank;
  tank.shape = AreaShape::kCircle;
  tank.x = 20;
  tank.xLength = 8;  // a diameter
  page.areas.push_back(tank);
  page.piles.push_back({1, -10, 0, 4, 6, 100, 0, 0, 10});
  page.points.push_back({1, 0, 50, 0, {}, {}, {}});
  const PlanBox loads = loadedRegion(page);
  EXPECT_DOUBLE_EQ(loads.xMin, -12);
  EXPECT_DOUBLE_EQ(loads.xMax, 24);
  EXPECT_DOUBLE_EQ(loads.yMin, -4);
  EXPECT_DOUBLE_EQ(loads.yMax, 4);
  EXPECT_DOUBLE_EQ(drawnRegion(page).yMax, 50);
}

TEST(GridOver, RoundSpacingWithNodesOnItsMultiples) {
  PlanBox box;
  box.include(-9, -9);
  box.include(9, 9);
  // 18 / 60 = 0.3 rounds up to 0.5: 37 nodes from -9 to 9.
  const GridField grid = gridOver(box, 60, 2500);
  EXPECT_FLOAT_EQ(grid.dx, 0.5f);
  EXPECT_FLOAT_EQ(grid.x0, -9.0f);
  EXPECT_EQ(grid.nx, 37);
  EXPECT_EQ(grid.ny, 37);
  // At most 1000 nodes: 0.5 gives 1369, 18 / 48 = 0.375 also rounds to 0.5, 18 / 38 = 0.47
  // too, 18 / 30 = 0.6 rounds to 1: 19 x 19 nodes.
  const GridField coarse = gridOver(box, 60, 1000);
  EXPECT_FLOAT_EQ(coarse.dx, 1.0f);
  EXPECT_EQ(coarse.nx * coarse.ny, 19 * 19);
}

}  // namespace
}  // namespace veldor::html
