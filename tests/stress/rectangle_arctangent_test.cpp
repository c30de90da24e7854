#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "elementary/elementary.h"
#include "stress/depth_kernels.h"
#include "stress/instruction_sets.h"

// The rectangle loop's arctangent on every instruction set of this processor against
// elementary::atan, over the arguments where its argument reduction changes branch or
// saturates, and every float of three stretches around those places. The exhaustive test
// covers every float.
namespace veldor {
namespace {

std::uint32_t bitsOf(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float ofBits(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::vector<float> awkwardArguments() {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  std::vector<float> arguments{0.0f,
                               -0.0f,
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::min(),
                               1e-30f,
                               1e-7f,
                               1.0f,
                               0x1p100f,
                               0x1p110f,
                               std::numeric_limits<float>::max(),
                               kInfinity,
                               -kInfinity,
                               std::numeric_limits<float>::quiet_NaN()};
  // Every float of [0.41, 0.42), [2.41, 2.42) (the branch points tan(pi/8) and tan(3 pi/8))
  // and [0.99, 1.01), and their negatives.
  for (const auto& [low, high] : {std::pair{0.41f, 0.42f}, {2.41f, 2.42f}, {0.99f, 1.01f}}) {
    for (std::uint32_t bits = bitsOf(low); bits < bitsOf(high); ++bits) {
      arguments.push_back(ofBits(bits));
      arguments.push_back(-ofBits(bits));
    }
  }
  return arguments;
}

TEST(RectangleArctangent, AwkwardArgumentsGiveTheEngineArctangentOnEveryInstructionSet) {
  const std::vector<float> arguments = awkwardArguments();
  const std::pair<InstructionSet, const DepthKernels*> sets[] = {
      {InstructionSet::kPortable, portableDepthKernels()},
      {InstructionSet::kSse2, sse2DepthKernels()},
      {InstructionSet::kAvx2, avx2DepthKernels()},
      {InstructionSet::kAvx512, avx512DepthKernels()}};
  for (const auto& [set, kernels] : sets) {
    if (kernels == nullptr || !instructionSetAvailable(set)) continue;
    std::vector<float> angles(arguments.size());
    kernels->arctangents(arguments.data(), angles.data(),
                         static_cast<std::int32_t>(arguments.size()));
    std::int32_t wrong = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      const float expected = elementary::atan(arguments[i]);
      if (bitsOf(angles[i]) != bitsOf(expected) &&
          !(std::isnan(angles[i]) && std::isnan(expected))) {
        if (++wrong <= 5) {
          ADD_FAILURE() << instructionSetName(set) << ": atan(" << arguments[i] << ") gave "
                        << angles[i] << ", expected " << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << instructionSetName(set);
  }
}

}  // namespace
}  // namespace veldor
