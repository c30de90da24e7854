/*
 * Checks that the optimized stress-increase computation matches
 * computeStressIncreaseStraightforward bit for bit, in both the stored floats and the progress
 * lines. Each test builds a reference on the straightforward path, then runs a fresh copy of the
 * same problem under different StressOptions (instruction set, thread count, reuse of repeated
 * rectangles) and compares the results with firstDifference. The comparisons rely on
 * generatedProblem giving identical problems for identical arguments, because the reference and
 * every variant are built separately. Other tests check what StressStatistics reports, the
 * fallback for a missing instruction set, and that concurrent runs on separate problems keep their
 * own results.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "generated_problem.h"
#include "stress/instruction_sets.h"
#include "stress/step_lines.h"
#include "stress/straightforward_stress.h"
#include "stress/stress_increase.h"
#include "support/string_output.h"

namespace veldor {
namespace {

using testing::generatedProblem;
using testing::LoadMix;
using testing::StringOutput;
using PlanPointList = std::vector<std::pair<float, float>>;

// All four sets are listed; each test skips those that instructionSetAvailable reports missing on
// the machine.
constexpr InstructionSet kEverySet[] = {InstructionSet::kPortable, InstructionSet::kSse2,
                                        InstructionSet::kAvx2, InstructionSet::kAvx512};

// Gives the suffix of each parameterised test's name; any value not listed, kMixed included, is
// named "mixed".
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
  // Walks points, then depth points, both 1-based up to the reference's counts. memcmp compares
  // raw bits, so 0 and -0 differ, and any rounding difference at all is reported.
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
  // An empty result lets EXPECT_EQ(..., "") print the first mismatch when it fails.
  return "";
}

class StressPaths : public ::testing::TestWithParam<LoadMix> {};

// The reference and each variant are separate problems from the same generator call, so a stale
// value or a wrong column shows up as a bit difference.
TEST_P(StressPaths, EveryInstructionSetAndThreadCountGivesTheReferenceBits) {
  const auto reference = generatedProblem(GetParam(), 24, 40, 80);
  StringOutput referenceMessages;
  computeStressIncreaseStraightforward(*reference,
                                       testing::stepLinesTo(*reference, referenceMessages));

  // Every instruction set on one thread; the threads split the points whatever the set, so
  // the widest one tries the other counts.
  std::vector<StressOptions> variants;
  for (const InstructionSet set : kEverySet) {
    if (instructionSetAvailable(set)) variants.push_back({1, set, 1.0});
  }
  for (const std::int32_t threads : {2, 3, 7}) {
    // usableInstructionSet picks the widest available set no wider than AVX-512, so these three
    // thread counts run on any machine.
    variants.push_back({threads, usableInstructionSet(InstructionSet::kAvx512), 1.0});
  }
  for (const StressOptions& options : variants) {
    SCOPED_TRACE(std::string(instructionSetName(options.instructionSet)) + ", " +
                 std::to_string(options.threads) + " threads");
    const auto data = generatedProblem(GetParam(), 24, 40, 80);
    // A stale value the reference never had; the comparison passes only if the run overwrites
    // earlier stress instead of adding to it.
    data->stressIncrease[3][5] = 9.0f;  // left by an earlier run
    StringOutput messages;
    StressStatistics statistics;
    computeStressIncrease(*data, testing::stepLinesTo(*data, messages), options, &statistics);
    // The statistics must report exactly the requested set and thread count, so a silent fallback
    // would fail here.
    EXPECT_EQ(statistics.instructionSetUsed, options.instructionSet);
    EXPECT_EQ(statistics.threadsUsed, options.threads);
    EXPECT_EQ(firstDifference(*reference, *data), "");
    EXPECT_EQ(messages.lines, referenceMessages.lines);
    EXPECT_EQ(data->loadCount, reference->loadCount);
  }
}

// Points thousands of millions of lengths from the loads, where single-precision corner
// products and plan distances overflow. Boussinesq's far field of a point load bounds what
// any of these loads gives there: 3 Q / (2 pi z^2) (z / R)^5 with Q = q A <= 10 x 12 = 120,
// z >= 0.25 and R >= 1e8 is below 1e-40, far under the 0.00001 step of the truncation, so
// every stress increase is exactly 0, on every path.
TEST(StressPathsFarAway, PointsFarFromEveryLoadGetNothingOnEveryPath) {
  // The last coordinates are near the float maximum, so squaring their differences overflows to
  // infinity.
  const PlanPointList far{{1e8f, 0.0f},  {1.2e8f, 0.0f},  {0.0f, 1e10f},      {1e10f, 1e10f},
                          {1e30f, 5.0f}, {-3e38f, 2e38f}, {3.4e38f, -3.4e38f}};
  const auto problemWithFarPoints = [&] {
    // Only x and y of the seven points are replaced, and pointCount is reset to match the list.
    auto data = generatedProblem(LoadMix::kMixed, 24, 1, 80);
    data->pointCount = static_cast<std::int32_t>(far.size());
    for (std::int32_t p = 1; p <= data->pointCount; ++p) {
      data->points[p].x = far[p - 1].first;
      data->points[p].y = far[p - 1].second;
    }
    return data;
  };
  const auto reference = problemWithFarPoints();
  StringOutput referenceMessages;
  computeStressIncreaseStraightforward(*reference,
                                       testing::stepLinesTo(*reference, referenceMessages));
  // The reference is checked against an exact 0 first, so the path comparison below cannot pass on
  // a wrong value that every path shares.
  for (std::int32_t p = 1; p <= reference->pointCount; ++p) {
    for (std::int32_t k = 1; k <= reference->depthPointCount; ++k) {
      EXPECT_EQ(reference->stressIncrease[p][k], 0.0f) << "point " << p << ", depth point " << k;
    }
  }
  for (const InstructionSet set : kEverySet) {
    if (!instructionSetAvailable(set)) continue;
    SCOPED_TRACE(instructionSetName(set));
    const auto data = problemWithFarPoints();
    StringOutput messages;
    // Statistics are optional here; nullptr is passed because only the bits are checked.
    computeStressIncrease(*data, testing::stepLinesTo(*data, messages), StressOptions{1, set, 1.0},
                          nullptr);
    EXPECT_EQ(firstDifference(*reference, *data), "");
  }
}

// Sixteen equal 2 x 3 footings, 4 x 4 at a spacing of 5, under 49 points on a 2.5 grid over
// the same square (every coordinate a multiple of 0.5, so every offset is exact). A point's
// offset from a footing is 2.5 i - 5 j along each axis: 13 distinct values from -15 to 15 per
// axis, 169 distinct pairs among 16 x 49 = 784, so 615 pairs take a column computed before.
std::unique_ptr<ProblemData> regularLayout() {
  // All 16 loads get the same shape, load and elevation, and slope 0 keeps them unturned, so
  // footing-point pairs with equal offsets must give equal columns.
  auto data = generatedProblem(LoadMix::kRectangles, 16, 49, 40);
  for (std::int32_t i = 1; i <= 16; ++i) {
    LoadedArea& footing = data->loads[i];
    footing.x = 5.0f * static_cast<float>((i - 1) % 4);
    footing.y = 5.0f * static_cast<float>((i - 1) / 4);
    footing.xLength = 2.0f;
    footing.yLength = 3.0f;
    footing.slope = 0.0f;
    footing.load = 2.5f;
    footing.elevation = 0.5f;
  }
  for (std::int32_t p = 1; p <= 49; ++p) {
    data->points[p].x = 2.5f * static_cast<float>((p - 1) % 7);
    data->points[p].y = 2.5f * static_cast<float>((p - 1) / 7);
  }
  return data;
}

TEST(StressPathsRepeats, ARegularLayoutReusesItsRepeatsAndKeepsTheReferenceBits) {
  const auto reference = regularLayout();
  StringOutput referenceMessages;
  computeStressIncreaseStraightforward(*reference,
                                       testing::stepLinesTo(*reference, referenceMessages));
  // With reuse off the count must be 0, and with it on exactly 615 on every set and thread count.
  // The bits must match either way, so reuse may only skip work.
  for (const bool reuse : {true, false}) {
    for (const InstructionSet set : kEverySet) {
      if (!instructionSetAvailable(set)) continue;
      for (const std::int32_t threads : {1, 3}) {
        SCOPED_TRACE(std::string(instructionSetName(set)) + ", " + std::to_string(threads) +
                     " threads, reuse " + std::to_string(reuse));
        const auto data = regularLayout();
        StressOptions options{threads, set, 1.0};
        options.reuseRepeatedRectangles = reuse;
        StressStatistics statistics;
        StringOutput messages;
        computeStressIncrease(*data, testing::stepLinesTo(*data, messages), options, &statistics);
        EXPECT_EQ(statistics.rectanglePairsReused, reuse ? 615 : 0);
        EXPECT_EQ(firstDifference(*reference, *data), "");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(LoadMixes, StressPaths,
                         ::testing::Values(LoadMix::kRectangles, LoadMix::kCircles, LoadMix::kPiles,
                                           LoadMix::kMixed),
                         [](const auto& info) { return std::string(mixName(info.param)); });

// Both references are computed first on the calling thread. The four runs then alternate the two
// mixes, so a run that picked up another run's data or scratch state would differ from its
// reference.
TEST(StressThreads, RunsOnSeveralThreadsAtOnceKeepTheirOwnResults) {
  const auto rectangles = generatedProblem(LoadMix::kRectangles, 6, 12, 40);
  const auto circles = generatedProblem(LoadMix::kCircles, 6, 12, 40);
  StringOutput referenceMessages;
  computeStressIncreaseStraightforward(*rectangles,
                                       testing::stepLinesTo(*rectangles, referenceMessages));
  computeStressIncreaseStraightforward(*circles, testing::stepLinesTo(*circles, referenceMessages));

  std::vector<std::unique_ptr<ProblemData>> problems;
  for (int i = 0; i < 4; ++i) {
    problems.push_back(
        generatedProblem(i % 2 == 0 ? LoadMix::kRectangles : LoadMix::kCircles, 6, 12, 40));
  }
  std::vector<std::thread> runs;
  for (auto& problem : problems) {
    // Each thread writes its messages to its own StringOutput. Only the stress columns are
    // compared afterwards.
    runs.emplace_back([&problem] {
      StringOutput messages;
      computeStressIncrease(*problem, testing::stepLinesTo(*problem, messages),
                            {3, InstructionSet::kAvx512, 1.0});
    });
  }
  for (std::thread& run : runs) run.join();
  for (std::size_t i = 0; i < problems.size(); ++i) {
    EXPECT_EQ(firstDifference(i % 2 == 0 ? *rectangles : *circles, *problems[i]), "")
        << "run " << i;
  }
}

// Eight threads are asked for, but a problem this small must be computed on the calling thread
// alone.
TEST(StressThreads, SmallProblemsStayOnTheCallingThread) {
  const auto data = generatedProblem(LoadMix::kMixed, 2, 3, 4);
  StringOutput messages;
  StressStatistics statistics;
  computeStressIncrease(*data, testing::stepLinesTo(*data, messages),
                        {8, InstructionSet::kAvx512, 65536.0}, &statistics);
  EXPECT_EQ(statistics.threadsUsed, 1);
}

// Sixteen threads are asked for, but the count is capped at the problem's three points.
TEST(StressThreads, NeverMoreThreadsThanPoints) {
  const auto data = generatedProblem(LoadMix::kRectangles, 2, 3, 10);
  StringOutput messages;
  StressStatistics statistics;
  computeStressIncrease(*data, testing::stepLinesTo(*data, messages),
                        {16, InstructionSet::kPortable, 1.0}, &statistics);
  EXPECT_EQ(statistics.threadsUsed, 3);
}

// Portable must always be available. For every request, the set used is available and not above
// the request in enum order, and it equals the request whenever the request itself is available.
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
