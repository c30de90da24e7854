// The settlement in time against the same analysis without it: the full-capacity problem of
// rectangles (four layers of one clay to 387.5 ft, 775 sublayers, 250 points, 250 areas)
// with and without 100 times from 1 to 10000 days (1124 modes); run by hand, e.g. with
// --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true. The ratio of the two
// medians is the measure: the time pass should cost at most half the analysis without it.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string_view>
#include <vector>

#include "engine/analyse_problem.h"
#include "full_capacity_input.h"

namespace {

using namespace veldor;

struct Discarded final : TextOutput {
  void writeLine(std::string_view) override {}
};

// The full-capacity problem as a model, its clay given c_v = 0.5 ft2/day.
Problem fullCapacityProblem(bool timed) {
  Discarded discarded;
  const RunOutputs outputs{discarded, discarded, discarded, discarded};
  std::istringstream input(bench::fullCapacityInput(bench::Mix::kRectangles));
  Problem problem;
  ProblemData data;
  readProblem(problem, data, input, outputs);
  problem.curves[0].model = kCompressionIndices;
  problem.curves[0].compressionIndex = 0.3;
  problem.curves[0].recompressionIndex = 0.05;
  problem.curves[0].voidRatio = 0.9;
  problem.curves[0].consolidationCoefficient = 0.5;
  if (timed) {
    problem.time.firstTime = 1.0;
    problem.time.lastTime = 10000.0;
    problem.time.timeCount = 100;
  }
  return problem;
}

void analyse(benchmark::State& state, bool timed) {
  const Problem problem = fullCapacityProblem(timed);
  Discarded discarded;
  const RunOutputs outputs{discarded, discarded, discarded, discarded};
  for (auto _ : state) {
    ProblemData data;
    std::vector<Issue> issues;
    if (prepareProblem(problem, data, outputs, issues) || analyseReadProblem(data, outputs))
      state.SkipWithError("the analysis stopped");
    benchmark::DoNotOptimize(data.timeResults);
  }
}

void WithoutTime(benchmark::State& state) { analyse(state, false); }
void WithHundredTimes(benchmark::State& state) { analyse(state, true); }

BENCHMARK(WithoutTime)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WithHundredTimes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
