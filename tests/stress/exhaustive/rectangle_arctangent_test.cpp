#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "elementary/elementary.h"
#include "stress/available_kernels.h"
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

using testing::KernelsOfSet;

// Arguments wrong on each set, counted over a range of argument bits; the engine's atan is
// evaluated once per argument for all sets.
void sweepRange(const std::vector<KernelsOfSet>& sets, std::uint64_t begin, std::uint64_t end,
                std::vector<std::uint64_t>& wrong) {
  constexpr std::int32_t kChunk = 4096;
  std::vector<float> arguments(kChunk);
  std::vector<float> expected(kChunk);
  std::vector<float> angles(kChunk);
  for (std::uint64_t start = begin; start < end; start += kChunk) {
    for (std::int32_t i = 0; i < kChunk; ++i) {
      const auto bits = static_cast<std::uint32_t>(start + static_cast<std::uint64_t>(i));
      std::memcpy(&arguments[i], &bits, sizeof bits);
      expected[i] = elementary::atan(arguments[i]);
    }
    for (std::size_t s = 0; s < sets.size(); ++s) {
      sets[s].kernels->arctangents(arguments.data(), angles.data(), kChunk);
      for (std::int32_t i = 0; i < kChunk; ++i) {
        if (!sameFloat(angles[i], expected[i])) ++wrong[s];
      }
    }
  }
}

TEST(RectangleArctangent, EveryFloatGivesTheEngineArctangentOnEveryInstructionSet) {
  const std::vector<KernelsOfSet> sets = testing::availableKernels();
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::vector<std::uint64_t>> wrong(threads,
                                                std::vector<std::uint64_t>(sets.size(), 0));
  std::vector<std::thread> workers;
  constexpr std::uint64_t kAll = std::uint64_t{1} << 32;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back(
        [&, t] { sweepRange(sets, kAll * t / threads, kAll * (t + 1) / threads, wrong[t]); });
  }
  for (auto& worker : workers) worker.join();
  for (std::size_t s = 0; s < sets.size(); ++s) {
    std::uint64_t total = 0;
    for (const auto& counts : wrong) total += counts[s];
    EXPECT_EQ(total, 0u) << instructionSetName(sets[s].set);
  }
}

}  // namespace
}  // namespace veldor
