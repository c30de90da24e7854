#include "stress/spread_stress.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veldor {
namespace {

// The worked example (settlement-methods 5d): B = L = 2 m, q = 100 kPa, z = 2 m gives
// 100 * 4 / 16 = 25.0 kPa; the strip and the circle of the same size by hand: 2 / 4 and 4 / 16.
TEST(SpreadStress, WorkedExample) {
  const SpreadRectangle square{{0, 0}, 2.0, 2.0, 0.0};
  EXPECT_DOUBLE_EQ(100.0 * spreadRectangleStress(square, {0, 0}, 2.0), 25.0);
  EXPECT_DOUBLE_EQ(spreadStripStress(2.0, 0.0, 2.0), 0.5);
  EXPECT_DOUBLE_EQ(spreadCircleStress({0, 0}, 2.0, {0, 0}, 2.0), 0.25);
  EXPECT_DOUBLE_EQ(spreadRectangleStress({{0, 0}, 3.0, 5.0, 0.0}, {0, 0}, 1.0), 15.0 / 24.0);
}

// Uniform over the footprint grown by z (z/2 each side), its boundary included, nothing
// outside. A 2 x 4 rectangle centred at (1, -1) at z = 2 spreads to 4 x 6: 8 / 24 = 1/3 within
// x in [-1, 3], y in [-4, 2]. At depth 0 the loaded area itself, its edge included.
TEST(SpreadStress, InsideOnAndOutsideTheFootprint) {
  const SpreadRectangle rectangle{{1, -1}, 2.0, 4.0, 0.0};
  struct Case {
    PlanPoint at;
    double depth;
    double expected;
  };
  const Case cases[] = {
      {{1, -1}, 2.0, 1.0 / 3.0}, {{2.9, 1.9}, 2.0, 1.0 / 3.0}, {{3, -1}, 2.0, 1.0 / 3.0},
      {{-1, 2}, 2.0, 1.0 / 3.0}, {{3.001, -1}, 2.0, 0.0},      {{1, -4.001}, 2.0, 0.0},
      {{2, 1}, 0.0, 1.0},        {{2.001, 0}, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(spreadRectangleStress(rectangle, c.at, c.depth), c.expected)
        << c.at.x << ", " << c.at.y << " z " << c.depth;
  }
  // Strip of width 2 at z = 2: 1/2 for |x| <= 2.
  EXPECT_DOUBLE_EQ(spreadStripStress(2.0, -2.0, 2.0), 0.5);
  EXPECT_EQ(spreadStripStress(2.0, 2.001, 2.0), 0.0);
  // Circle of diameter 2 at z = 2: 1/4 within radius 2 of the centre (1, 1).
  EXPECT_DOUBLE_EQ(spreadCircleStress({1, 1}, 2.0, {3, 1}, 2.0), 0.25);
  EXPECT_DOUBLE_EQ(spreadCircleStress({1, 1}, 2.0, {2.4, 2.4}, 2.0), 0.25);  // 1.96 + 1.96 < 4
  EXPECT_EQ(spreadCircleStress({1, 1}, 2.0, {2.42, 2.42}, 2.0), 0.0);        // 2.0164 + 2.0164 > 4
  EXPECT_EQ(spreadCircleStress({1, 1}, 2.0, {1, -1.001}, 2.0), 0.0);
}

// A rectangle turned 45 degrees (slope 1) spreads on its own axes: at z = 2 the 2 x 4 footing
// covers 4 x 6 with half-sizes 2 along (1, 1)/sqrt 2 and 3 along (-1, 1)/sqrt 2.
TEST(SpreadStress, TurnedRectangleSpreadsOnItsOwnAxes) {
  const SpreadRectangle turned{{0, 0}, 2.0, 4.0, 1.0};
  const double r = std::sqrt(0.5);
  EXPECT_DOUBLE_EQ(spreadRectangleStress(turned, {1.9 * r, 1.9 * r}, 2.0), 1.0 / 3.0);
  EXPECT_EQ(spreadRectangleStress(turned, {2.1 * r, 2.1 * r}, 2.0), 0.0);
  EXPECT_DOUBLE_EQ(spreadRectangleStress(turned, {-2.9 * r, 2.9 * r}, 2.0), 1.0 / 3.0);
  EXPECT_EQ(spreadRectangleStress(turned, {-3.1 * r, 3.1 * r}, 2.0), 0.0);
  // Inside the footprint were it not turned (|y| <= 3), outside once turned (2.05 along > 2).
  EXPECT_EQ(spreadRectangleStress(turned, {0.0, 2.9}, 2.0), 0.0);
  EXPECT_DOUBLE_EQ(spreadRectangleStress(turned, {2.0, 0.0}, 2.0), 1.0 / 3.0);
}

}  // namespace
}  // namespace veldor
