#include "distortion/footprint_plane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "expect_value.h"

namespace veldor::distortion {
namespace {

// A house-shaped outline in millimetres on a survey grid 400 and 700 km from its origin, every
// point on the plane s = 20 + 2^-10 (x - X0) - 2^-11 (y - Y0). Its offsets from the mean
// (X0 + 4, Y0 + 4) are small whole numbers and the slopes powers of 2, so the sums about the
// means, and with them the plane, come out exact: b = 2^-10, c = -2^-11,
// a = 20 - 2^-10 X0 + 2^-11 Y0 = 20 - 390625 + 341796.875 = -48808.125, no residual, no
// distortion once the tilt is removed. Sums about the origin would not: x^2 ~ 1.6e17 is
// beyond the doubles' whole numbers (2^53 ~ 9.0e15).
TEST(FootprintPlane, TiltedPlaneIsRecoveredExactlyFarFromTheOrigin) {
  const double x0 = 4e8, y0 = 7e8, b = 1.0 / 1024.0, c = -1.0 / 2048.0;
  const double offsets[][2] = {{0, 0}, {8, 0}, {8, 6}, {4, 8}, {0, 6}};
  std::vector<SettledPoint> outline;
  for (const auto& offset : offsets) {
    outline.push_back({x0 + offset[0], y0 + offset[1], 20 + b * offset[0] + c * offset[1]});
  }
  const FootprintDistortion footprint = expectValue(fitFootprint(outline));
  EXPECT_EQ(footprint.tilt.alongX, b);
  EXPECT_EQ(footprint.tilt.alongY, c);
  EXPECT_EQ(footprint.intercept, -48808.125);
  // sqrt(2^-20 + 2^-22) = sqrt(5)/2048, steepest along (2, -1)/sqrt(5).
  EXPECT_EQ(footprint.tiltMagnitude, std::sqrt(5.0) / 2048.0);
  EXPECT_NEAR(footprint.steepestX, 2.0 / std::sqrt(5.0), 1e-15);
  EXPECT_NEAR(footprint.steepestY, -1.0 / std::sqrt(5.0), 1e-15);
  ASSERT_EQ(footprint.residuals.size(), 5u);
  ASSERT_EQ(footprint.sides.size(), 5u);
  for (double residual : footprint.residuals) EXPECT_EQ(residual, 0.0);
  for (const PairDistortion& side : footprint.sides) EXPECT_EQ(side.angularDistortion, 0.0);
  EXPECT_EQ(footprint.sides[4].distance, 6.0);  // closed: the last point back to the first
}

// A 12 x 6 m rectangle (in mm) on the plane s = 10 + 0.25 x + 0.125 y, its outline through the
// corners and the middles of the long sides, the middles settling 3 more: a sag. By hand, the
// offsets from the mean (6000, 3000) are symmetric and the middles lie at x offset 0, y offsets
// -3000 and 3000, so the sag adds nothing to Sxs or Sys: the slopes stay 0.25 and 0.125 and
// the plane rises by the sag's mean, 6/6 = 1. Residuals: corners -1, middles +2. Less the
// tilt, each side from a corner to a middle distorts by 3/6000; the short sides by 0.
TEST(FootprintPlane, SaggingOutlineLeavesKnownResiduals) {
  const double corners[][2] = {{0, 0},        {6000, 0},    {12000, 0},
                               {12000, 6000}, {6000, 6000}, {0, 6000}};
  std::vector<SettledPoint> outline;
  for (const auto& xy : corners) {
    const double sag = xy[0] == 6000 ? 3.0 : 0.0;
    outline.push_back({xy[0], xy[1], 10 + 0.25 * xy[0] + 0.125 * xy[1] + sag});
  }
  const FootprintDistortion footprint = expectValue(fitFootprint(outline));
  EXPECT_DOUBLE_EQ(footprint.tilt.alongX, 0.25);
  EXPECT_DOUBLE_EQ(footprint.tilt.alongY, 0.125);
  EXPECT_NEAR(footprint.intercept, 11.0, 1e-9);
  const double residuals[] = {-1, 2, -1, -1, 2, -1};
  const double sides[] = {3.0 / 6000, 3.0 / 6000, 0, 3.0 / 6000, 3.0 / 6000, 0};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(footprint.residuals[i], residuals[i], 1e-9) << i;
    EXPECT_NEAR(footprint.sides[i].angularDistortion, sides[i], 1e-15) << i;
  }
  EXPECT_EQ(footprint.worstSide, 0u);
}

TEST(FootprintPlane, TooFewCollinearOrRepeatedPointsAreNamed) {
  struct Case {
    std::vector<SettledPoint> points;
    const char* field;
  };
  const Case cases[] = {
      {{{0, 0, 1}, {10, 0, 2}}, "points"},
      {{{0, 0, 1}, {10, 10, 2}, {20, 20, 4}, {35, 35, 3}}, "points"},
      // Far from the origin and on one line to rounding.
      {{{4e8, 7e8, 1}, {4e8 + 0.1, 7e8 + 0.3, 2}, {4e8 + 0.2, 7e8 + 0.6, 4}}, "points"},
      {{{0, 0, 1}, {10, 0, 2}, {10, 0, 2}, {0, 10, 3}}, "points/3"},
      {{{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {0, 0, 1}}, "points/1"},
      {{{0, 0, 1}, {10, 0, 2}, {0, 10, std::nan("")}}, "points/3/settlement"},
  };
  for (const Case& c : cases) EXPECT_EQ(issueField(fitFootprint(c.points)), c.field);
}

}  // namespace
}  // namespace veldor::distortion
