#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "available_kernels.h"
#include "elementary/elementary.h"
#include "stress/depth_kernels.h"
#include "stress/instruction_sets.h"

// The rectangle loop's arctangent on every instruction set of this processor against
// elementary::atan, over the arguments where its argument reduction changes step or
// saturates. The exhaustive test covers every float.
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
  // The reduction takes the sixteenth nearest to |x| (or to 1/|x| beyond 1): the floats
  // within 64 steps of each place where that choice changes, every float of [0.96, 1.04)
  // (the last sixteenth, the inversion at 1 and the last sixteenth of 1/|x|), and the
  // neighbours of 2^60, where |x| is held. All with their negatives.
  std::vector<float> centres{0x1p60f};
  for (int j = 0; j < 15; ++j) {
    const float boundary = (static_cast<float>(j) + 0.5f) / 16.0f;
    centres.push_back(boundary);
    centres.push_back(1.0f / boundary);
  }
  for (const float centre : centres) {
    for (std::uint32_t bits = bitsOf(centre) - 64; bits <= bitsOf(centre) + 64; ++bits) {
      arguments.push_back(ofBits(bits));
    }
  }
  for (std::uint32_t bits = bitsOf(0.96f); bits < bitsOf(1.04f); ++bits) {
    arguments.push_back(ofBits(bits));
  }
  const std::size_t positives = arguments.size();
  for (std::size_t i = 0; i < positives; ++i) arguments.push_back(-arguments[i]);
  return arguments;
}

TEST(RectangleArctangent, AwkwardArgumentsGiveTheEngineArctangentOnEveryInstructionSet) {
  const std::vector<float> arguments = awkwardArguments();
  for (const auto& [set, kernels] : testing::availableKernels()) {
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
