#include "distortion/requested_checks.h"

#include <gtest/gtest.h>

#include <vector>

#include "expect_value.h"

namespace veldor::distortion {
namespace {

DistortionLimit criterion(const char* name) { return DistortionLimit{std::nullopt, name}; }
DistortionLimit value(double limit) { return DistortionLimit{limit, ""}; }

// SI, metres and millimetres:
//  1-2     a pair 6 m apart settling 40 and 25 mm;
//  3-4-5   the wall of docs/distortion.md: 10, 25 and 12 mm at 0, 6 and 12 m;
//  6-9     a 10 m by 6 m footprint on the plane s = 20 + (x - 20) + 0.5 y mm (x, y in m) with
//          a bump of 6 mm at its first corner.
std::vector<ProblemPoint> siPoints() {
  return {{0, 0, 40},  {6, 0, 25},  {0, 10, 10}, {6, 10, 25}, {12, 10, 12},
          {20, 0, 26}, {30, 0, 30}, {30, 6, 33}, {20, 6, 23}};
}

// The same pair and wall in feet and inches, 20 ft and 0.6 in for 6 m and 15 mm: the same
// ratios (a settlement left in inches over feet would make them 12 times larger).
std::vector<ProblemPoint> usPoints() {
  return {{0, 0, 1.6}, {20, 0, 1.0}, {0, 30, 0.4}, {20, 30, 1.0}, {40, 30, 0.48}};
}

DistortionRequest wallAndPair() {
  DistortionRequest request;
  request.limits.angularDistortion = criterion("bjerrum_1963_cracking");             // 1/500
  request.limits.relativeDeflection = criterion("burland_wroth_1974_cracking_lh1");  // 1/2500
  request.pairs.push_back({"C1-C2", {1, 2}, "", {}});
  request.lines.push_back({"wall A", {3, 4, 5}, {}});
  return request;
}

TEST(RequestedChecks, PairAndWallGiveTheHandValuesInEitherUnitSystem) {
  // Pair: 15 over 6000 = 1/400; against 1/500 a ratio of 1.25. Wall: spans 1/400 and
  // 13/6000; chord at the middle 11, sagging 14 over 12000; against 1/2500 a ratio of
  // 14 x 2500 / 12000 = 35/12; no hogging, judged against the sagging limit.
  struct System {
    const char* name;
    std::vector<ProblemPoint> points;
    double settlementPerLength;
    double differential;  // of the pair, in the settlements' unit
    double distance;      // of the pair, in the unit of length
    double displacement;  // the wall's sagging Delta
  };
  for (const System& system : {System{"SI", siPoints(), 1000.0, -15.0, 6.0, 14.0},
                               System{"US", usPoints(), 12.0, -0.6, 20.0, 0.56}}) {
    SCOPED_TRACE(system.name);
    const DistortionResults results =
        expectValue(checkDistortion(wallAndPair(), system.points, system.settlementPerLength));
    ASSERT_EQ(results.pairs.size(), 1u);
    const PairCheck& pair = results.pairs[0];
    EXPECT_NEAR(pair.distortion.differential, system.differential, 1e-12);
    EXPECT_NEAR(pair.distortion.distance, system.distance, 1e-12);
    EXPECT_NEAR(pair.angularDistortion.value, 1.0 / 400.0, 1e-15);
    EXPECT_EQ(pair.angularDistortion.limit, 1.0 / 500.0);
    EXPECT_EQ(pair.angularDistortion.criterion, "bjerrum_1963_cracking");
    EXPECT_NEAR(pair.angularDistortion.ratio, 1.25, 1e-12);
    EXPECT_TRUE(pair.angularDistortion.exceeds);

    ASSERT_EQ(results.lines.size(), 1u);
    const LineCheck& wall = results.lines[0];
    EXPECT_NEAR(wall.distortion.length, 2.0 * system.distance, 1e-12);
    EXPECT_EQ(wall.distortion.worstSpan, 0u);
    EXPECT_NEAR(wall.distortion.spans[1].angularDistortion, 13.0 / 6000.0, 1e-15);
    EXPECT_NEAR(wall.distortion.sagging.displacement, system.displacement, 1e-12);
    EXPECT_NEAR(wall.sagging.value, 14.0 / 12000.0, 1e-15);
    EXPECT_NEAR(wall.sagging.ratio, 35.0 / 12.0, 1e-12);
    EXPECT_TRUE(wall.sagging.exceeds);
    EXPECT_EQ(wall.hogging.value, 0.0);
    EXPECT_EQ(wall.hogging.limit, 1.0 / 2500.0);
    EXPECT_FALSE(wall.hogging.exceeds);

    // Worst first: the sagging (35/12), then the pair and the wall's first span, both 1.25,
    // the pair listed first.
    ASSERT_EQ(results.worst.size(), 3u);
    EXPECT_EQ(results.worst[0].kind, CheckKind::kLine);
    EXPECT_EQ(results.worst[0].measure, JudgedMeasure::kSagging);
    EXPECT_EQ(results.worst[0].points, std::vector<std::int32_t>{4});
    EXPECT_EQ(results.worst[1].kind, CheckKind::kPair);
    EXPECT_EQ(results.worst[1].points, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(results.worst[2].kind, CheckKind::kLine);
    EXPECT_EQ(results.worst[2].points, (std::vector<std::int32_t>{3, 4}));
  }
}

// The footprint's four corners of a rectangle: the bump delta = 6 mm at the first corner
// leaves residuals delta/4 (+1, -1, +1, -1) (the one pattern orthogonal to 1, x and y at a
// rectangle's corners) and tilts the plane by delta (3/4, 1/4, -1/4, 1/4) at the corners:
// -delta/20 = -0.3 mm/m along x and -delta/12 = -0.5 mm/m along y. The plane's own 1 and 0.5
// mm/m become a tilt of 0.0007 along x and 0 along y. With the tilt removed, each side's
// differential is the difference of residuals, 3 mm: 3/10000 along x, 3/6000 = 0.0005 along
// y, against its own limit 0.00025 a ratio of 2. A pair across the diagonal with the
// footprint's tilt removed differs by the residuals' difference, 0.
TEST(RequestedChecks, FootprintTiltAndDistortionAfterTilt) {
  DistortionRequest request;
  request.limits.angularDistortion = criterion("bjerrum_1963_cracking");
  request.footprints.push_back({"tower", {6, 7, 8, 9}, {value(0.00025), {}, {}}});
  request.pairs.push_back({"diagonal", {6, 8}, "tower", {}});
  const DistortionResults results = expectValue(checkDistortion(request, siPoints(), 1000.0));
  ASSERT_EQ(results.footprints.size(), 1u);
  const FootprintCheck& tower = results.footprints[0];
  EXPECT_NEAR(tower.distortion.tilt.alongX, 0.0007, 1e-15);
  EXPECT_NEAR(tower.distortion.tilt.alongY, 0.0, 1e-15);
  EXPECT_NEAR(tower.distortion.tiltMagnitude, 0.0007, 1e-15);
  EXPECT_NEAR(tower.distortion.steepestX, 1.0, 1e-9);
  const double residuals[] = {1.5, -1.5, 1.5, -1.5};
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_NEAR(tower.distortion.residuals[k], residuals[k], 1e-12) << k;
  EXPECT_NEAR(tower.distortion.sides[0].angularDistortion, 0.0003, 1e-15);
  EXPECT_NEAR(tower.distortion.sides[0].distance, 10.0, 1e-12);
  EXPECT_EQ(tower.distortion.worstSide % 2, 1u);  // a side along y
  EXPECT_NEAR(tower.angularDistortion.value, 0.0005, 1e-15);
  EXPECT_EQ(tower.angularDistortion.limit, 0.00025);
  EXPECT_TRUE(tower.angularDistortion.criterion.empty());
  EXPECT_NEAR(tower.angularDistortion.ratio, 2.0, 1e-9);

  ASSERT_EQ(results.pairs.size(), 1u);
  EXPECT_NEAR(results.pairs[0].distortion.differential, 0.0, 1e-12);
  EXPECT_FALSE(results.pairs[0].angularDistortion.exceeds);
  ASSERT_EQ(results.worst.size(), 1u);
  EXPECT_EQ(results.worst[0].kind, CheckKind::kFootprint);
  EXPECT_NEAR(results.worst[0].ratio, 2.0, 1e-9);
}

// Without any limit the values are given and nothing is judged.
TEST(RequestedChecks, NoLimitJudgesNothing) {
  DistortionRequest request;
  request.pairs.push_back({"C1-C2", {1, 2}, "", {}});
  const DistortionResults results = expectValue(checkDistortion(request, siPoints(), 1000.0));
  EXPECT_FALSE(results.pairs[0].angularDistortion.limit.has_value());
  EXPECT_FALSE(results.pairs[0].angularDistortion.exceeds);
  EXPECT_TRUE(results.worst.empty());
}

TEST(RequestedChecks, FaultsAreNamedBelowDistortion) {
  DistortionRequest unknownPoint;
  unknownPoint.lines.push_back({"wall", {1, 10}, {}});
  EXPECT_EQ(issueField(checkDistortion(unknownPoint, siPoints(), 1000.0)),
            "distortion/lines/0/points/1");
  DistortionRequest unknownCriterion;
  unknownCriterion.limits.angularDistortion = criterion("nobody_2024");
  unknownCriterion.pairs.push_back({"C1-C2", {1, 2}, "", {}});
  EXPECT_EQ(issueField(checkDistortion(unknownCriterion, siPoints(), 1000.0)),
            "distortion/limits/angular_distortion/criterion");
}

}  // namespace
}  // namespace veldor::distortion
