#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "generated_problem.h"
#include "stress/instruction_sets.h"
#include "stress/straightforward_stress.h"
#include "stress/stress_increase.h"
#include "support/string_output.h"

namespace veldor {
namespace {

using testing::generatedProblem;
using testing::LoadMix;
using testing::StringOutput;

constexpr InstructionSet kEverySet[] = {InstructionSet::kPortable, InstructionSet::kSse2,
                                        InstructionSet::kAvx2, InstructionSet::kAvx512};

const char* mixName(LoadMix mix) {
  switch (mix) {
    case LoadMix::kRectangles:
      return "rectangles";
    case LoadMix::kCircles:
      return "circles";
    case LoadMix::kPiles:
      return "piles";
    default:
      return "mixed";
  }
}

// The first depth point whose stress differs in its bits from the reference, or "" when none.
std::string firstDifference(const ProblemData& reference, const ProblemData& data) {
  for (std::int32_t p = 1; p <= reference.pointCount; ++p) {
    for (std::int32_t k = 1; k <= reference.depthPointCount; ++k) {
      const float expected = reference.stressIncrease[p][k];
      const float actual = data.stressIncrease[p][k];
      if (std::memcmp(&expected, &actual, sizeof(float)) != 0) {
        return "point " + std::to_string(p) + ", depth point " + std::to_string(k) + ": " +
               std::to_string(actual) + " where the reference has " + std::to_string(expected);
      }
    }
  }
  return "";
}

class StressPaths : public ::testing::TestWithParam<LoadMix> {};

TEST_P(StressPaths, EveryInstructionSetAndThreadCountGivesTheReferenceBits) {
  const auto reference = generatedProblem(GetParam(), 24, 40, 80);
  StringOutput referenceMessages;
  computeStressIncreaseStraightforward(*reference, referenceMessages);

  // Every instruction set on one thread; the threads split the points whatever the set, so
  // the widest one tries the other counts.
  std::vector<StressOptions> variants;
  for (const InstructionSet set : kEverySet) {
    if (instructionSetAvailable(set)) variants.push_back({1, set, 1.0});
  }
  for (const std::int32_t threads : {2, 3, 7}) {
    variants.push_back({threads, usableInstructionSet(InstructionSet::kAvx512), 1.0});
  }
  for (const StressOptions& options : variants) {
    SCOPED_TRACE(std::string(instructionSetName(options.instructionSet)) + ", " +
                 std::to_string(options.threads) + " threads");
    const auto data = generatedProblem(GetParam(), 24, 40, 80);
    data->stressIncrease[3][5] = 9.0f;  // left by an earlier run
    StringOutput messages;
    StressStatistics statistics;
    computeStressIncrease(*data, messages, options, &statistics);
    EXPECT_EQ(statistics.instructionSetUsed, options.instructionSet);
    EXPECT_EQ(statistics.threadsUsed, options.threads);
    EXPECT_EQ(firstDifference(*reference, *data), "");
    EXPECT_EQ(messages.lines, referenceMessages.lines);
    EXPECT_EQ(data->loadCount, reference->loadCount);
  }
}

INSTANTIATE_TEST_SUITE_P(LoadMixes, StressPaths,
                         ::testing::Values(LoadMix::kRectangles, LoadMix::kCircles, LoadMix::kPiles,
                                           LoadMix::kMixed),
                         [](const auto& info) { return std::string(mixName(info.param)); });

TEST(StressThreads, RunsOnSeveralThreadsAtOnceKeepTheirOwnResults) {
  const auto rectangles = generatedProblem(LoadMix::kRectangles, 6, 12, 40);
  const auto circles = generatedProblem(LoadMix::kCircles, 6, 12, 40);
  StringOutput referenceMessages;
  computeStressIncreaseStraightforward(*rectangles, referenceMessages);
  computeStressIncreaseStraightforward(*circles, referenceMessages);

  std::vector<std::unique_ptr<ProblemData>> problems;
  for (int i = 0; i < 4; ++i) {
    problems.push_back(
        generatedProblem(i % 2 == 0 ? LoadMix::kRectangles : LoadMix::kCircles, 6, 12, 40));
  }
  std::vector<std::thread> runs;
  for (auto& problem : problems) {
    runs.emplace_back([&problem] {
      StringOutput messages;
      computeStressIncrease(*problem, messages, {3, InstructionSet::kAvx512, 1.0});
    });
  }
  for (std::thread& run : runs) run.join();
  for (std::size_t i = 0; i < problems.size(); ++i) {
    EXPECT_EQ(firstDifference(i % 2 == 0 ? *rectangles : *circles, *problems[i]), "")
        << "run " << i;
  }
}

TEST(StressThreads, SmallProblemsStayOnTheCallingThread) {
  const auto data = generatedProblem(LoadMix::kMixed, 2, 3, 4);
  StringOutput messages;
  StressStatistics statistics;
  computeStressIncrease(*data, messages, {8, InstructionSet::kAvx512, 65536.0}, &statistics);
  EXPECT_EQ(statistics.threadsUsed, 1);
}

TEST(StressThreads, NeverMoreThreadsThanPoints) {
  const auto data = generatedProblem(LoadMix::kRectangles, 2, 3, 10);
  StringOutput messages;
  StressStatistics statistics;
  computeStressIncrease(*data, messages, {16, InstructionSet::kPortable, 1.0}, &statistics);
  EXPECT_EQ(statistics.threadsUsed, 3);
}

TEST(InstructionSets, TheWidestAvailableStandsInForAMissingOne) {
  EXPECT_TRUE(instructionSetAvailable(InstructionSet::kPortable));
  for (const InstructionSet set : kEverySet) {
    const InstructionSet used = usableInstructionSet(set);
    EXPECT_TRUE(instructionSetAvailable(used));
    EXPECT_LE(static_cast<int>(used), static_cast<int>(set));
    if (instructionSetAvailable(set)) {
      EXPECT_EQ(used, set);
    }
  }
}

}  // namespace
}  // namespace veldor
