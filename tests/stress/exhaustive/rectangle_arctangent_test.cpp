#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "elementary/elementary.h"
#include "stress/depth_kernels.h"
#include "stress/instruction_sets.h"

// The arctangent of the rectangle loop, as every instruction set of this processor forms it
// (its own argument reduction and fallback margin), against elementary::atan for every one of
// the 2^32 float arguments: the loop's corner values are the scalar ones only if the two agree
// everywhere.
namespace veldor {
namespace {

bool sameFloat(float a, float b) {
  std::uint32_t bitsA;
  std::uint32_t bitsB;
  std::memcpy(&bitsA, &a, sizeof a);
  std::memcpy(&bitsB, &b, sizeof b);
  return bitsA == bitsB || (std::isnan(a) && std::isnan(b));
}

struct Sweep {
  std::uint64_t wrong = 0;
  std::uint32_t firstWrong = 0;
};

void sweepRange(const DepthKernels& kernels, std::uint64_t begin, std::uint64_t end, Sweep& sweep) {
  constexpr std::int32_t kChunk = 4096;
  std::vector<float> arguments(kChunk);
  std::vector<float> angles(kChunk);
  for (std::uint64_t start = begin; start < end; start += kChunk) {
    for (std::int32_t i = 0; i < kChunk; ++i) {
      const auto bits = static_cast<std::uint32_t>(start + static_cast<std::uint64_t>(i));
      std::memcpy(&arguments[i], &bits, sizeof bits);
    }
    kernels.arctangents(arguments.data(), angles.data(), kChunk);
    for (std::int32_t i = 0; i < kChunk; ++i) {
      if (!sameFloat(angles[i], elementary::atan(arguments[i]))) {
        if (sweep.wrong++ == 0) sweep.firstWrong = static_cast<std::uint32_t>(start + i);
      }
    }
  }
}

TEST(RectangleArctangent, EveryFloatGivesTheEngineArctangentOnEveryInstructionSet) {
  const std::pair<InstructionSet, const DepthKernels*> sets[] = {
      {InstructionSet::kPortable, portableDepthKernels()},
      {InstructionSet::kSse2, sse2DepthKernels()},
      {InstructionSet::kAvx2, avx2DepthKernels()},
      {InstructionSet::kAvx512, avx512DepthKernels()}};
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (const auto& [set, kernels] : sets) {
    if (kernels == nullptr || !instructionSetAvailable(set)) continue;
    std::vector<Sweep> sweeps(threads);
    std::vector<std::thread> workers;
    constexpr std::uint64_t kAll = std::uint64_t{1} << 32;
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back([&, t] {
        sweepRange(*kernels, kAll * t / threads, kAll * (t + 1) / threads, sweeps[t]);
      });
    }
    for (auto& worker : workers) worker.join();
    for (const Sweep& sweep : sweeps) {
      EXPECT_EQ(sweep.wrong, 0u) << instructionSetName(set) << ": first wrong argument bits 0x"
                                 << std::hex << sweep.firstWrong;
    }
  }
}

}  // namespace
}  // namespace veldor
