#include "stress/rectangle_load.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "boussinesq_reference.h"

namespace veldor {
namespace {

LoadedArea rectangle(float xLength, float yLength, float slope, float load) {
  LoadedArea area{};
  area.shape = kRectangle;
  area.xLength = xLength;
  area.yLength = yLength;
  area.slope = slope;
  area.load = load;
  return area;
}

// The stress increase beneath (x, y) at the given depths, the area loaded at depth 0.
std::vector<float> stressBeneath(const LoadedArea& area, float x, float y,
                                 std::vector<float> depths) {
  std::vector<float> stress(depths.size(), 0.0f);
  SettlementPoint point{};
  point.x = x;
  point.y = y;
  RectangleLoad(area).addStressBeneath(point, depths, stress);
  return stress;
}

TEST(RectangleLoad, SquareUnderItsCentre) {
  // Side 4, q = 1. At z = 1 each quarter is CornerInfluence(2, 2) = 0.2324663 and
  // 4 x 0.2324663 = 0.929865 truncates to 0.92986 (rounding would give 0.92987). At the
  // loaded level the four quarters count 0.25 each.
  const std::vector<float> stress =
      stressBeneath(rectangle(4.0f, 4.0f, 0.0f, 1.0f), 0.0f, 0.0f, {-0.25f, 0.0f, 1.0f});
  EXPECT_EQ(stress[0], 0.0f);  // above the loaded level
  EXPECT_EQ(stress[1], 1.0f);
  EXPECT_NEAR(stress[2], 0.92986f, 1e-6f);
}

TEST(RectangleLoad, PointBesideTheLongSide) {
  // 4 x 2 at the origin, point (3, 0.5): a1 = 5, a2 = 1, b1 = 1.5, b2 = 0.5, case 1;
  // at z = 1: I(5,1.5) + I(5,0.5) - I(1,1.5) - I(1,0.5) = 0.0531625, truncated 0.05316.
  const LoadedArea area = rectangle(4.0f, 2.0f, 0.0f, 1.0f);
  const CornerRectangles corners = cornerRectanglesAt(planOfRectangle(area), 3.0f, 0.5f);
  EXPECT_EQ(corners.positionCase, 1);
  EXPECT_EQ(corners.a1, 5.0f);
  EXPECT_EQ(corners.a2, 1.0f);
  EXPECT_EQ(corners.b1, 1.5f);
  EXPECT_EQ(corners.b2, 0.5f);
  EXPECT_NEAR(stressBeneath(area, 3.0f, 0.5f, {1.0f})[0], 0.05316f, 1e-6f);
}

TEST(RectangleLoad, FarPointsKeepTheirPositionCaseAndGetNothing) {
  // 2 x 2.5 centred at (6.5, 0): at 1.2e8 the distances to both short sides round to the
  // same float, and the sums of the position tests round either way; the case comes from
  // the point's side of each pair of edges (beyond +X, between the long sides: case 1).
  // Rotated by slope 1 (45 degrees) about the origin, a point far out along the diagonal lies
  // beyond +X between the long sides (1), one far out across it beyond +Y (2), one far on the
  // other side beyond -X (8). Boussinesq's far field (3 Q / (2 pi z^2) (z / R)^5, Q = 5,
  // z >= 0.25, R >= 1e8) is below 1e-40: every stress truncates to 0.
  struct Case {
    float centreX;
    float slope;
    float x;
    float y;
    std::int32_t positionCase;
  };
  for (const Case c : {Case{6.5f, 0.0f, 1.2e8f, 1.0f, 1}, Case{6.5f, 0.0f, -1e9f, -1e9f, 7},
                       Case{6.5f, 0.0f, 6.5f, 3e38f, 2}, Case{6.5f, 0.0f, 3.0f, 3e38f, 4},
                       Case{0.0f, 1.0f, 1e9f, 1e9f, 1}, Case{0.0f, 1.0f, -1e9f, 1e9f, 2},
                       Case{0.0f, 1.0f, -1e9f, -1e9f, 8}}) {
    LoadedArea area = rectangle(2.0f, 2.5f, c.slope, 1.0f);
    area.x = c.centreX;
    const CornerRectangles corners = cornerRectanglesAt(planOfRectangle(area), c.x, c.y);
    EXPECT_EQ(corners.positionCase, c.positionCase) << c.x << ", " << c.y << " slope " << c.slope;
    for (const float stress : stressBeneath(area, c.x, c.y, {0.25f, 0.75f, 9.75f})) {
      EXPECT_EQ(stress, 0.0f) << c.x << ", " << c.y << " slope " << c.slope;
    }
  }
}

TEST(RectangleLoad, FarFromTheLoadTheStressKeepsBelowThePointLoadFarField) {
  // A 10 x 6 rectangle carrying q = 2 (Q = 120), rotated or not, seen from 1e3 to 1e12 in 24
  // directions. From a hundred sides away Boussinesq's point load bounds it with a wide
  // margin: sigma <= 1.5 x 3 Q / (2 pi z^2) (z / R)^5, R the distance to the nearest edge;
  // the truncation to five decimals takes nothing off that bound.
  for (const float slope : {0.0f, 0.3f, 1.0f, -2.0f, 7.5f}) {
    LoadedArea area = rectangle(10.0f, 6.0f, slope, 2.0f);
    area.x = 3.3f;
    area.y = -1.7f;
    for (double distance = 1e3; distance < 1e12; distance *= 1.7) {
      for (int direction = 0; direction < 24; ++direction) {
        const double angle = direction * std::numbers::pi / 12.0 + 0.01;
        const float x = 3.3f + static_cast<float>(distance * std::cos(angle));
        const float y = -1.7f + static_cast<float>(distance * std::sin(angle));
        const std::vector<float> depths{0.25f, 1.0f, 5.0f};
        const std::vector<float> stress = stressBeneath(area, x, y, depths);
        for (std::size_t k = 0; k < depths.size(); ++k) {
          const double z = depths[k];
          const double r = std::hypot(distance - 6.0, z);
          const double farField =
              1.5 * 3.0 * 120.0 / (2.0 * std::numbers::pi * z * z) * std::pow(z / r, 5.0);
          EXPECT_GE(stress[k], 0.0f) << x << ", " << y << " slope " << slope << " z " << z;
          EXPECT_LE(stress[k], farField) << x << ", " << y << " slope " << slope << " z " << z;
        }
      }
    }
  }
}

TEST(RectangleLoad, PointsNearAnEdgeKeepTheToleranceOfThePositionTestsOnEveryRectangle) {
  // The position tests allow 0.05 on sums that are twice a point's distance from a side:
  // 0.02 outside an edge counts as on it (case 9 when between the other two sides), 0.03
  // outside counts as beyond (1 beyond +X, 2 beyond +Y). A 100 x 10 rectangle is tested on
  // its distances, one 100000 x 10 (sides beyond 65536) on its axes: the same cases.
  struct Case {
    float x;  // in half-lengths of the xLength side beyond the centre, plus the offset
    float offsetX;
    float y;
    std::int32_t positionCase;
  };
  for (const float xLength : {100.0f, 100000.0f}) {
    const LoadedArea area = rectangle(xLength, 10.0f, 0.0f, 1.0f);
    const RectanglePlan plan = planOfRectangle(area);
    for (const Case c :
         {Case{0.0f, 0.0f, 5.02f, 9}, Case{0.0f, 0.0f, 5.03f, 2}, Case{0.0f, 0.0f, -5.02f, 9},
          Case{1.0f, 0.02f, 0.0f, 9}, Case{1.0f, 0.03f, 0.0f, 1}, Case{-1.0f, -0.03f, 0.0f, 8},
          Case{1.0f, 0.03f, 5.03f, 3}}) {
      const float x = c.x * 0.5f * xLength + c.offsetX;
      EXPECT_EQ(cornerRectanglesAt(plan, x, c.y).positionCase, c.positionCase)
          << "side " << xLength << ", point " << x << ", " << c.y;
    }
  }
}

TEST(RectangleLoad, TruncatedSideOfARotatedRectangleComesOutShort) {
  // Slope 0.5: the corners carry rounding, |C1C2| computes just below 4 and truncates to
  // 3.999. Unrotated, the centre gets 4 x I(2, 1) = 0.79976 at z = 1; the shortened lengths
  // lower it in the fourth decimal.
  const LoadedArea area = rectangle(4.0f, 2.0f, 0.5f, 1.0f);
  const CornerRectangles corners = cornerRectanglesAt(planOfRectangle(area), 0.0f, 0.0f);
  EXPECT_EQ(corners.positionCase, 9);
  EXPECT_EQ(corners.sideA, 3.999f);
  EXPECT_NEAR(stressBeneath(rectangle(4.0f, 2.0f, 0.0f, 1.0f), 0.0f, 0.0f, {1.0f})[0], 0.79976f,
              1e-6f);
  const float rotated = stressBeneath(area, 0.0f, 0.0f, {1.0f})[0];
  EXPECT_GT(0.79976f - rotated, 0.00005f);
  EXPECT_LT(0.79976f - rotated, 0.001f);
}

TEST(RectangleLoad, PointOnAnEdgeAtTheLoadedLevelGetsHalf) {
  // 4 x 2, q = 2: on the edge u = hx (a2 = 0) two corner rectangles have no width.
  const LoadedArea area = rectangle(4.0f, 2.0f, 0.0f, 2.0f);
  EXPECT_EQ(cornerRectanglesAt(planOfRectangle(area), 2.0f, 0.0f).positionCase, 9);
  EXPECT_EQ(stressBeneath(area, 2.0f, 0.0f, {0.0f})[0], 1.0f);
  EXPECT_EQ(stressBeneath(area, 2.5f, 0.0f, {0.0f})[0], 0.0f);
  EXPECT_EQ(stressBeneath(area, 1.0f, 0.5f, {0.0f})[0], 2.0f);
}

TEST(RectangleLoad, LargeAreaGivesItsLoadAtShallowDepth) {
  // 200 x 200 at z = 0.25: the influence value is 1 - 1e-8 under the centre and 1 - 1.3e-7
  // at (-70, -30); truncated to five decimals, 0.99999 at least.
  const LoadedArea area = rectangle(200.0f, 200.0f, 0.0f, 3.0f);
  EXPECT_NEAR(stressBeneath(area, 0.0f, 0.0f, {0.25f})[0], 3.0f, 3.0f * 1.1e-5f);
  EXPECT_NEAR(stressBeneath(area, -70.0f, -30.0f, {0.25f})[0], 3.0f, 3.0f * 1.1e-5f);
}

struct PositionCase {
  std::int32_t positionCase;
  float u;  // the point on the rectangle's own axes, 4 x 2 at the origin (hx = 2, hy = 1)
  float v;
};

constexpr std::array<PositionCase, 9> kPositionCases{{{1, 3.0f, 0.5f},
                                                      {2, 0.5f, 2.0f},
                                                      {3, 3.0f, 2.0f},
                                                      {4, -3.0f, 2.0f},
                                                      {5, 0.5f, -2.0f},
                                                      {6, 3.0f, -2.0f},
                                                      {7, -3.0f, -2.0f},
                                                      {8, -3.0f, 0.5f},
                                                      {9, 0.5f, 0.5f}}};

TEST(RectangleLoad, EveryPositionCaseAgreesWithTheIntegratedPointLoadSolution) {
  const LoadedArea area = rectangle(4.0f, 2.0f, 0.0f, 1.0f);
  for (const PositionCase& c : kPositionCases) {
    EXPECT_EQ(cornerRectanglesAt(planOfRectangle(area), c.u, c.v).positionCase, c.positionCase);
    for (const float z : {0.5f, 1.0f, 3.0f}) {
      // The rectangle relative to the point; the lengths are exact, only the five-decimal
      // truncation (1e-5) and single precision separate the two.
      const double reference =
          testing::rectangleByIntegration(-2.0 - c.u, 2.0 - c.u, -1.0 - c.v, 1.0 - c.v, z);
      EXPECT_NEAR(stressBeneath(area, c.u, c.v, {z})[0], reference, 1.2e-5)
          << "case " << c.positionCase << ", z " << z;
    }
  }
}

TEST(RectangleLoad, RotatingRectangleAndPointTogetherKeepsTheStress) {
  // Slope 0.75: cos 0.8, sin 0.6. The corners and the point carry rounding, so each of the
  // six truncated lengths may come out 0.001 short; a corner value changes by at most about
  // 0.16 per unit of m at z = 1, so the four together by up to 7e-4, plus the truncation.
  const LoadedArea unrotated = rectangle(4.0f, 2.0f, 0.0f, 1.0f);
  LoadedArea rotated = rectangle(4.0f, 2.0f, 0.75f, 1.0f);
  rotated.x = 10.0f;
  rotated.y = -5.0f;
  for (const PositionCase& c : kPositionCases) {
    const float x = 10.0f + (c.u * 0.8f - c.v * 0.6f);
    const float y = -5.0f + (c.u * 0.6f + c.v * 0.8f);
    EXPECT_EQ(cornerRectanglesAt(planOfRectangle(rotated), x, y).positionCase, c.positionCase);
    const std::vector<float> depths{0.0f, 0.5f, 1.0f, 4.0f};
    const std::vector<float> expected = stressBeneath(unrotated, c.u, c.v, depths);
    const std::vector<float> actual = stressBeneath(rotated, x, y, depths);
    for (std::size_t k = 0; k < depths.size(); ++k) {
      EXPECT_NEAR(actual[k], expected[k], 7.2e-4f)
          << "case " << c.positionCase << ", z " << depths[k];
    }
  }
}

}  // namespace
}  // namespace veldor
