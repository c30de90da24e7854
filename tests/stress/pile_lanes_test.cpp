#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "available_kernels.h"
#include "stress/depth_kernels.h"
#include "stress/influence_factors.h"
#include "stress/instruction_sets.h"
#include "stress/pile_load.h"

// The pile depth loop of every instruction set against the straightforward loop: the spread
// reaching the point exactly at a depth point, at the first lane of a vector or inside one,
// or never; the reference level on a depth point; depth points just above and below the
// pile's level.
namespace veldor {
namespace {

TEST(PileLanes, EveryInstructionSetGivesTheStraightforwardIncrease) {
  // Depth points every 0.5 from 0 to 40.5, one exactly 1e-5 below the ground and one a hair
  // below 2.0.
  std::vector<float> depths;
  for (int k = 0; k <= 81; ++k) depths.push_back(0.5f * static_cast<float>(k));
  depths.insert(depths.begin() + 5, 2.00001f);
  depths.insert(depths.begin() + 1, 1e-5f);
  struct Case {
    std::int32_t mode;
    float offsetX;  // of the point from the group's centre
    float offsetY;
  };
  // With a 2 x 3 group from 2.0 to 8.0: in mode 1 the spread reaches x offsets of 1, 2, 3.5
  // (the edge exactly) at z = 0, 2, 5; mode 2 spreads from 6.0, a depth point; mode 3 from the
  // tip. An offset of 30 is reached deep down, one of 1000 never. A group loaded at 5.0 has
  // a spread that reaches above its level; one from -2.0 reaches the depth point 1e-5 below a
  // level at the ground.
  const Case cases[] = {{1, 0.0f, 0.0f},  {1, 1.0f, 0.0f},    {1, 2.0f, 1.5f},
                        {1, 3.5f, 0.0f},  {2, 0.0f, 0.0f},    {2, 3.0f, -2.0f},
                        {3, -1.0f, 2.5f}, {1, 30.0f, -30.0f}, {2, 1000.0f, 0.0f}};
  for (const auto& [set, kernels] : testing::availableKernels()) {
    for (const Case& c : cases) {
      for (const auto& [top, elevation] :
           {std::pair{2.0f, 0.0f}, {2.0f, 1.99999f}, {2.0f, 2.0f}, {2.0f, 5.0f}, {-2.0f, 0.0f}}) {
        LoadedArea group{};
        group.shape = kPile;
        group.x = 10.0f;
        group.y = 20.0f;
        group.xLength = 2.0f;
        group.yLength = 3.0f;
        group.load = 150.0f;
        group.elevation = elevation;
        group.pileTopDepth = top;
        group.pileTipDepth = 8.0f;
        const SettlementPoint point{1, 10.0f + c.offsetX, 20.0f + c.offsetY, 1, 1};
        // The straightforward loop's increase is the reference.
        std::vector<float> expected(depths.size(), 1.0f);
        PileLoad(group, c.mode).addStressBeneath(point, depths, expected);
        const PileBeneathPoint pile{SpreadStartOf(c.mode, top, 8.0f),
                                    group.xLength,
                                    group.yLength,
                                    group.x,
                                    group.y,
                                    point.x,
                                    point.y,
                                    group.load,
                                    elevation};
        std::vector<float> stress(depths.size(), 1.0f);
        kernels->addPile(pile, depths.data(), stress.data(),
                         static_cast<std::int32_t>(depths.size()));
        EXPECT_EQ(std::memcmp(stress.data(), expected.data(), stress.size() * sizeof(float)), 0)
            << instructionSetName(set) << " mode " << c.mode << " offset " << c.offsetX << ", "
            << c.offsetY << " elevation " << elevation;
      }
    }
  }
}

}  // namespace
}  // namespace veldor
