#include "distortion/line_distortion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "distortion/pair_distortion.h"
#include "expect_value.h"

namespace veldor::distortion {
namespace {

// Coordinates and settlements in millimetres throughout.

// Two points 6000 and 8000 mm apart along x and y: 10000 mm. Settlements 10 and 30: a
// differential of 20 and beta 20/10000. With a tilt of 0.001 along x and along y removed, the
// plane accounts for 0.001 (6000 + 8000) = 14 of it: 6 remains, beta 6/10000.
TEST(PairDistortion, DifferentialOverDistanceWithOrWithoutTheTilt) {
  const SettledPoint a{0, 0, 10}, b{6000, 8000, 30};
  const PairDistortion plain = expectValue(distortionBetween(a, b));
  EXPECT_EQ(plain.differential, 20.0);
  EXPECT_EQ(plain.distance, 10000.0);
  EXPECT_EQ(plain.angularDistortion, 20.0 / 10000.0);
  const PairDistortion reversed = expectValue(distortionBetween(b, a));
  EXPECT_EQ(reversed.differential, -20.0);
  EXPECT_EQ(reversed.angularDistortion, 20.0 / 10000.0);

  const PairDistortion untilted = expectValue(distortionBetween(a, b, PlaneTilt{0.001, 0.001}));
  EXPECT_NEAR(untilted.differential, 6.0, 1e-12);
  EXPECT_NEAR(untilted.angularDistortion, 6.0 / 10000.0, 1e-16);
}

// Settlements 10, 25 and 12 mm at 0, 6 and 12 m along a wall (docs/distortion.md works it):
// spans 15/6000 = 1/400 and 13/6000; the chord at the middle is (10 + 12)/2 = 11, so the
// middle lies 14 below it: sagging, Delta/L = 14/12000. Lifting the middle to 4 instead puts
// it 7 above the chord: hogging, 7/12000.
TEST(LineDistortion, HandWorkedWall) {
  const std::vector<SettledPoint> wall{{0, 0, 10}, {6000, 0, 25}, {12000, 0, 12}};
  const LineDistortion sag = expectValue(distortionAlong(wall));
  ASSERT_EQ(sag.spans.size(), 2u);
  EXPECT_EQ(sag.spans[0].differential, 15.0);
  EXPECT_EQ(sag.spans[0].angularDistortion, 1.0 / 400.0);
  EXPECT_EQ(sag.spans[1].differential, -13.0);
  EXPECT_EQ(sag.spans[1].angularDistortion, 13.0 / 6000.0);
  EXPECT_EQ(sag.worstSpan, 0u);
  EXPECT_EQ(sag.length, 12000.0);
  EXPECT_EQ(sag.sagging.displacement, 14.0);
  EXPECT_EQ(sag.sagging.point, 1u);
  EXPECT_EQ(sag.sagging.ratio, 14.0 / 12000.0);
  EXPECT_EQ(sag.hogging.displacement, 0.0);
  EXPECT_EQ(sag.relativeDeflection(), 14.0 / 12000.0);

  std::vector<SettledPoint> hogging = wall;
  hogging[1].settlement = 4;
  const LineDistortion hog = expectValue(distortionAlong(hogging));
  EXPECT_EQ(hog.sagging.displacement, 0.0);
  EXPECT_EQ(hog.hogging.displacement, 7.0);
  EXPECT_EQ(hog.hogging.point, 1u);
  EXPECT_EQ(hog.relativeDeflection(), -7.0 / 12000.0);
}

// A wall that turns a corner: 5000 mm to the corner (3-4-5), then 6000 mm on, so L = 11000
// along it (the ends are only sqrt(3000^2 + 10000^2) = 10440 apart). The chord runs from 10 to
// 21: at the corner, 5000 along, it is 10 + 11 (5000/11000) = 15, and the corner's 20 lies 5
// below it; beside it, a point on the far leg sags less. A chord taken over the straight
// distance between the ends would give other numbers.
TEST(LineDistortion, ChordAndLengthAreMeasuredAlongTheLine) {
  const std::vector<SettledPoint> wall{
      {0, 0, 10}, {3000, 4000, 20}, {3000, 7000, 19}, {3000, 10000, 21}};
  const LineDistortion line = expectValue(distortionAlong(wall));
  EXPECT_EQ(line.length, 11000.0);
  EXPECT_NEAR(line.sagging.displacement, 5.0, 1e-12);
  EXPECT_EQ(line.sagging.point, 1u);
  EXPECT_NEAR(line.sagging.ratio, 5.0 / 11000.0, 1e-16);
  // At 8000 along the chord is 10 + 11 (8/11) = 18, so the third point sags 1.
  EXPECT_EQ(line.hogging.displacement, 0.0);
  EXPECT_EQ(line.worstSpan, 0u);  // 10/5000 against 1/3000 and 2/3000
}

TEST(LineDistortion, BadPointsAreNamed) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    std::vector<SettledPoint> points;
    const char* field;
  };
  const Case cases[] = {
      {{{0, 0, 10}}, "points"},
      {{{0, 0, 10}, {nan, 0, 12}}, "points/2/x"},
      {{{0, 0, 10}, {1, infinity, 12}}, "points/2/y"},
      {{{0, 0, -infinity}, {1, 0, 12}}, "points/1/settlement"},
      {{{0, 0, 10}, {6, 0, 12}, {6, 0, 13}}, "points/3"},
      {{{0, 0, 1e308}, {1, 0, -1e308}}, "points/2/settlement"},
  };
  for (const Case& c : cases) EXPECT_EQ(issueField(distortionAlong(c.points)), c.field);

  EXPECT_EQ(issueField(distortionBetween({1, 2, 3}, {1, 2, 5})), "distance");
  EXPECT_EQ(issueField(distortionBetween({0, 0, 3}, {1, 0, 5}, PlaneTilt{nan, 0})), "tilt");
  EXPECT_EQ(issueField(distortionBetween({-1e308, 0, 3}, {1e308, 0, 5})), "distance");
}

}  // namespace
}  // namespace veldor::distortion
