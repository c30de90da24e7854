#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "available_kernels.h"
#include "stress/depth_kernels.h"
#include "stress/instruction_sets.h"
#include "stress/inverse_depths.h"
#include "stress/rectangle_load.h"

// The rectangle depth loop of every instruction set, with the sides over the depth formed as
// products with a table of reciprocal depths and as single-precision divisions, against the
// scalar corner values, for sides and depths at the edges of what a run can hold.
namespace veldor {
namespace {

using testing::availableKernels;

std::vector<float> referenceStress(const RectangleBeneathPoint& pair,
                                   const std::vector<float>& depths) {
  std::vector<float> stress(depths.size(), 0.0f);
  for (std::size_t k = 0; k < depths.size(); ++k) {
    const float z = depths[k] - pair.elevation;
    if (z < 0.0f) continue;
    stress[k] += pair.loadScaled * std::trunc(100000.0f * rectangleInfluence(pair.corners, z));
  }
  return stress;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// Depths of a profile: the loaded level itself, a hair below it, the half-foot steps of the
// sublayers, and far below; 37 of them, so that every vector width ends on a partial block.
std::vector<float> awkwardDepths(float elevation) {
  std::vector<float> depths{elevation, std::nextafter(elevation, 1e30f), elevation + 1e-6f};
  for (int k = 0; depths.size() < 30; ++k) depths.push_back(0.5f * static_cast<float>(k) + 0.1f);
  for (const float deep : {387.5f, 1e4f, 3.3e7f, 1e20f, 1e29f, 1.2e30f, 1.3e30f}) {
    depths.push_back(deep);
  }
  return depths;
}

TEST(RectangleLanes, SidesOverTheDepthAsProductsGiveTheDivisionsBits) {
  const float sides[] = {0.0f, 0.001f, 0.05f,   0.051f,  0.999f,
                         1.0f, 3.7f,   12.345f, 1000.0f, 123456.789f};
  for (const float elevation : {0.0f, 0.3f, 1.5f, -2.25f}) {
    const std::vector<float> depths = awkwardDepths(elevation);
    const auto count = static_cast<std::int32_t>(depths.size());
    InverseDepthTables tables(depths.data(), count);
    const double* inverses = tables.at(elevation);
    float leastDepth = 1e30f;
    for (const float depth : depths) {
      if (depth - elevation > 0.0f) leastDepth = std::min(leastDepth, depth - elevation);
    }
    for (const auto& lanes : availableKernels()) {
      for (std::int32_t positionCase = 1; positionCase <= 9; positionCase += 4) {
        for (const float a : sides) {
          for (const float b : sides) {
            const CornerRectangles corners{a,    0.5f * b + 0.002f, b, 2.0f * a + 0.001f, 0.0f,
                                           0.0f, positionCase};
            RectangleBeneathPoint pair{corners, 0.00001f * 1.5f, elevation, inverses};
            const std::vector<float> expected = referenceStress(pair, depths);
            std::vector<float> withTable(depths.size(), 0.0f);
            lanes.kernels->addRectangle(pair, depths.data(), withTable.data(), count);
            // Bounded by the least depth, the sides over it need no check below 1e6.
            pair.leastDepthBelow = leastDepth;
            std::vector<float> bounded(depths.size(), 0.0f);
            lanes.kernels->addRectangle(pair, depths.data(), bounded.data(), count);
            EXPECT_TRUE(sameBits(bounded, expected)) << instructionSetName(lanes.set);
            pair.inverseDepths = nullptr;
            std::vector<float> divided(depths.size(), 0.0f);
            lanes.kernels->addRectangle(pair, depths.data(), divided.data(), count);
            EXPECT_TRUE(sameBits(withTable, expected))
                << instructionSetName(lanes.set) << " sides " << a << ", " << b << " elevation "
                << elevation << " case " << positionCase;
            EXPECT_TRUE(sameBits(divided, expected)) << instructionSetName(lanes.set);
          }
        }
      }
    }
  }
}

// Sides (multiples of 0.001, as the truncation leaves them) over depths spread over many
// binades, each quotient against the single-precision division: a product of too little
// precision rounds some of them to the other neighbour.
TEST(RectangleLanes, EverySideOverADepthIsTheCorrectlyRoundedQuotient) {
  std::mt19937 random(20261212);
  std::uniform_int_distribution<std::int32_t> thousandths(1, 10'000'000);
  std::uniform_real_distribution<float> exponent(-20.0f, 60.0f);
  constexpr std::int32_t kDepths = 4099;
  std::vector<float> depths(kDepths);
  std::vector<double> inverses(kDepths);
  for (std::int32_t k = 0; k < kDepths; ++k) {
    depths[k] = std::exp2(exponent(random));
    inverses[k] = 1.0 / static_cast<double>(depths[k]);
  }
  for (const auto& lanes : availableKernels()) {
    std::int64_t wrong = 0;
    std::vector<float> quotients(kDepths);
    for (int s = 0; s < 300; ++s) {
      const float side = static_cast<float>(thousandths(random)) / 1000.0f;
      lanes.kernels->sidesOverDepths(side, inverses.data(), quotients.data(), kDepths);
      for (std::int32_t k = 0; k < kDepths; ++k) {
        const float expected = side / depths[k];
        if (std::memcmp(&expected, &quotients[k], sizeof expected) != 0 && ++wrong <= 3) {
          ADD_FAILURE() << instructionSetName(lanes.set) << ": " << side << " / " << depths[k];
        }
      }
    }
    EXPECT_EQ(wrong, 0) << instructionSetName(lanes.set);
  }
}

TEST(RectangleLanes, NoTableOfReciprocalsBeyondTwoToTheHundred) {
  const std::vector<float> shallow{0.0f, 0.5f, 1.0f, 1.2e30f};
  InverseDepthTables shallowTables(shallow.data(), 4);
  const double* inverses = shallowTables.at(0.5f);
  ASSERT_NE(inverses, nullptr);
  EXPECT_EQ(inverses[0], -2.0);
  EXPECT_EQ(inverses[2], 2.0);
  EXPECT_EQ(shallowTables.at(0.5f), inverses);  // one table per level

  const std::vector<float> deep{0.0f, 0.5f, 1.3e30f};
  InverseDepthTables deepTables(deep.data(), 3);
  EXPECT_EQ(deepTables.at(0.0f), nullptr);
  EXPECT_NE(deepTables.at(1e30f), nullptr);  // 3e29 below that level at the most
}

}  // namespace
}  // namespace veldor
