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

TEST(DrawnRegion, CoversRotatedRectanglesCirclesPileFootprintsAndPoints) {
  PageData page;
  LoadedAreaView tank;
  tank.shape = AreaShape::kCircle;
  tank.x = 20;
  tank.xLength = 8;  // a diameter
  page.areas.push_back(tank);
  page.piles.push_back({1, -10, 0, 4, 6, 100, 0, 0, 10});
  page.points.push_back({1, 0, 50, 0, {}, {}, {}});
  const PlanBox drawn = drawnRegion(page);
  EXPECT_DOUBLE_EQ(drawn.xMin, -12);
  EXPECT_DOUBLE_EQ(drawn.xMax, 24);
  EXPECT_DOUBLE_EQ(drawn.yMin, -4);
  EXPECT_DOUBLE_EQ(drawn.yMax, 50);
  // 8 % of the larger side, 54, on every side: 4.32.
  const PlanBox frame = planFrame(page);
  EXPECT_DOUBLE_EQ(frame.xMin, -16.32);
  EXPECT_DOUBLE_EQ(frame.yMax, 54.32);
  // The smallest side: the pile footprint's 4, below the tank's diameter 8.
  EXPECT_DOUBLE_EQ(smallestLoadSide(page), 4);
}

TEST(PlanFrame, LonePointGetsOneUnitAroundItAndNothingDrawnAFixedView) {
  PageData page;
  EXPECT_DOUBLE_EQ(planFrame(page).width(), 10);
  page.points.push_back({1, 3, 4, 0, {}, {}, {}});
  const PlanBox frame = planFrame(page);
  EXPECT_DOUBLE_EQ(frame.xMin, 2);
  EXPECT_DOUBLE_EQ(frame.yMax, 5);
}

TEST(SmallestLoadSide, ShorterSidesAboveZeroOfEveryKindOfLoad) {
  PageData page;
  EXPECT_EQ(smallestLoadSide(page), 0) << "no loads";
  LoadedAreaView strip;
  strip.xLength = 16;
  strip.yLength = -3;   // a side is its magnitude
  LoadedAreaView flat;  // no size at all: left out
  page.areas = {strip, flat};
  EXPECT_DOUBLE_EQ(smallestLoadSide(page), 3);
  LoadedAreaView tank;
  tank.shape = AreaShape::kCircle;
  tank.xLength = 2.5;
  tank.yLength = 1;  // ignored for a circle
  page.areas.push_back(tank);
  EXPECT_DOUBLE_EQ(smallestLoadSide(page), 2.5);
}

TEST(RoundSpacingAtMost, LargestOfOneTwoTwoAndAHalfAndFive) {
  const std::pair<double, double> cases[] = {{0.3, 0.25},  {4.5, 2.5},   {5.0, 5.0}, {9.99, 5.0},
                                             {10.0, 10.0}, {0.07, 0.05}, {1.9, 1.0}};
  for (const auto& [value, expected] : cases) {
    EXPECT_DOUBLE_EQ(roundSpacingAtMost(value), expected) << value;
  }
}

TEST(GridOver, RoundSpacingWithNodesOnItsMultiples) {
  PlanBox box;
  box.include(-9, -9);
  box.include(9, 9);
  // 0.3 rounds up to 0.5: 37 nodes from -9 to 9.
  const GridField grid = gridOver(box, 0.3, 2500);
  EXPECT_FLOAT_EQ(grid.dx, 0.5f);
  EXPECT_FLOAT_EQ(grid.x0, -9.0f);
  EXPECT_EQ(grid.nx, 37);
  EXPECT_EQ(grid.ny, 37);
  // At most 1000 nodes: 0.5 gives 37 x 37 = 1369, the next round spacing, 1, gives 19 x 19.
  const GridField coarse = gridOver(box, 0.3, 1000);
  EXPECT_FLOAT_EQ(coarse.dx, 1.0f);
  EXPECT_EQ(coarse.nx * coarse.ny, 19 * 19);
}

}  // namespace
}  // namespace veldor::html
