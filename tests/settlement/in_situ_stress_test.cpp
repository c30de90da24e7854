#include "settlement/in_situ_stress.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/problem.h"

// Expected values by hand, the arithmetic beside each case.
namespace veldor {
namespace {

LayerInput layer(float bottom, float moist, double saturated) {
  LayerInput input;
  input.depthToBottom = bottom;
  input.unitWeight = moist;
  input.saturatedUnitWeight = saturated;
  return input;
}

// S.I.: a 4 m layer (18 / 20 kN/m3) over a 6 m layer (17 / 19 kN/m3), the water table 2 m
// down in the upper one, gamma_w left at 0 (9.81 kN/m3).
Problem siProfile() {
  Problem problem;
  problem.unitSystem = kSiAbsolute;
  problem.layers = {layer(4.0f, 18.0f, 20.0), layer(10.0f, 17.0f, 19.0)};
  problem.groundwater = 1;
  problem.waterTableDepth = 2.0;
  return problem;
}

// U.S.: a 10 ft layer (110 / 120 lb/ft3) over a 20 ft layer (115 lb/ft3, saturated 0: the
// moist weight), the water table 5 ft down, gamma_w left at 0 (62.4 lb/ft3).
Problem usProfile() {
  Problem problem;
  problem.unitSystem = kUsGravitational;
  problem.layers = {layer(10.0f, 110.0f, 120.0), layer(30.0f, 115.0f, 0.0)};
  problem.groundwater = 1;
  problem.waterTableDepth = 5.0;
  return problem;
}

void expectStress(const Problem& problem, double depth, double total, double pore) {
  const InSituStress stress = inSituStress(problem, depth);
  const double tolerance = 1e-12 * (1.0 + std::fabs(total));
  EXPECT_NEAR(stress.total, total, tolerance) << "at depth " << depth;
  EXPECT_NEAR(stress.pore, pore, tolerance) << "at depth " << depth;
  EXPECT_NEAR(stress.effective, total - pore, tolerance) << "at depth " << depth;
}

TEST(InSituStress, WaterTableInsideTheUpperLayer) {
  const Problem problem = siProfile();
  expectStress(problem, 0.0, 0.0, 0.0);
  expectStress(problem, 1.0, 18.0, 0.0);                           // 18 x 1, above the water
  expectStress(problem, 3.0, 18 * 2 + 20 * 1, 9.81 * 1);           // 56, 9.81
  expectStress(problem, 4.0, 18 * 2 + 20 * 2, 9.81 * 2);           // 76, 19.62
  expectStress(problem, 7.0, 18 * 2 + 20 * 2 + 19 * 3, 9.81 * 5);  // 133, 49.05
  // Below the last bottom the last layer goes on: 36 + 40 + 19 x 8 = 228.
  expectStress(problem, 12.0, 228.0, 9.81 * 10);
}

TEST(InSituStress, ArtesianAndUnderDrainedLowerLayer) {
  Problem artesian = siProfile();
  artesian.layers[1].ownPiezometricLevel = 1;
  artesian.layers[1].piezometricDepth = -1.5;      // 1.5 m above the ground
  expectStress(artesian, 7.0, 133.0, 9.81 * 8.5);  // u = 83.385, s' = 49.615
  expectStress(artesian, 3.0, 56.0, 9.81 * 1);     // the upper layer follows the water table
  expectStress(artesian, 4.0, 76.0, 9.81 * 2);     // the boundary belongs to the layer above

  Problem underDrained = siProfile();
  underDrained.layers[1].ownPiezometricLevel = 1;
  underDrained.layers[1].piezometricDepth = 8.0;
  expectStress(underDrained, 7.0, 133.0, 0.0);              // above its level: no suction
  expectStress(underDrained, 9.0, 133.0 + 19.0 * 2, 9.81);  // 171; 1 m below the level
}

TEST(InSituStress, UsUnitsInKsf) {
  // 20 ft: (110 x 5 + 120 x 5 + 115 x 10) / 1000 = 2.3 ksf; u = 62.4 x 15 / 1000 = 0.936 ksf.
  expectStress(usProfile(), 20.0, 2.3, 0.936);
  Problem ownWater = usProfile();
  ownWater.waterUnitWeight = 62.5;
  expectStress(ownWater, 20.0, 2.3, 0.9375);  // 62.5 x 15 / 1000
}

TEST(InSituStress, WaterUnitWeightDefaultsByUnitSystem) {
  EXPECT_EQ(waterUnitWeightOf(usProfile()), 62.4);
  EXPECT_EQ(waterUnitWeightOf(siProfile()), 9.81);
  Problem given = siProfile();
  given.waterUnitWeight = 10.0;
  EXPECT_EQ(waterUnitWeightOf(given), 10.0);
  expectStress(given, 7.0, 133.0, 50.0);  // 10 x 5
}

TEST(InSituStress, DryProfiles) {
  // Without groundwater: moist weights throughout, no pore pressure, own levels not read.
  Problem dry = usProfile();
  dry.groundwater = 0;
  dry.layers[1].ownPiezometricLevel = 1;
  dry.layers[1].piezometricDepth = -10.0;
  expectStress(dry, 20.0, 2.25, 0.0);  // (110 x 10 + 115 x 10) / 1000
  // A water table below the profile's depth of interest.
  Problem deep = usProfile();
  deep.waterTableDepth = 50.0;
  expectStress(deep, 20.0, 2.25, 0.0);
  expectStress(deep, 60.0, (1100.0 + 115.0 * 50.0) / 1000.0, 62.4 * 10 / 1000.0);
}

}  // namespace
}  // namespace veldor
