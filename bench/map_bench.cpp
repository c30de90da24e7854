// The map pass on the shipped site example (five footings on sand over clay over gravel, a
// groundwater table, settled on effective stresses) with its grid widened to 101 x 101 nodes:
// the blocks of 250 points on one thread and on every hardware thread, against the
// straightforward analysis of all the nodes as the points of one ordinary problem, which holds
// every node's stresses at once. Run by hand, e.g. with --benchmark_repetitions=5.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/analyse_problem.h"
#include "engine/map_pass.h"
#include "input/map_layout.h"
#include "problem_json/problem_json_reader.h"

namespace {

using namespace veldor;

struct Discarded final : TextOutput {
  void writeLine(std::string_view) override {}
  void writeLater(std::function<void(TextOutput&)>) override {}
};

Problem siteWithWideGrid() {
  std::ifstream file(VELDOR_EXAMPLES_DIR "/site_map.json");
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  Problem problem = std::get<Problem>(problem_json::readProblemJson(text));
  problem.map->spacingX = problem.map->spacingY = 0.4;
  problem.map->countX = problem.map->countY = 101;
  return problem;
}

void mapPass(benchmark::State& state) {
  const Problem problem = siteWithWideGrid();
  std::vector<double> settlements;
  for (auto _ : state) {
    if (analyseMap(problem, nullptr, static_cast<std::int32_t>(state.range(0)), settlements))
      state.SkipWithError("the map stopped");
    benchmark::DoNotOptimize(settlements.data());
  }
  state.counters["points"] = static_cast<double>(settlements.size());
}
BENCHMARK(mapPass)->Arg(1)->Arg(0)->ArgName("threads")->Unit(benchmark::kMillisecond);

void onePlainProblem(benchmark::State& state) {
  Problem problem = siteWithWideGrid();
  const MapLayout layout(*problem.map);
  problem.points.clear();
  for (std::int64_t k = 0; k < layout.count(); ++k)
    problem.points.push_back({static_cast<std::int32_t>(k + 1), layout.at(k).x, layout.at(k).y,
                              problem.map->startLayer});
  problem.map.reset();
  for (auto _ : state) {
    Discarded discarded;
    const RunOutputs outputs{discarded, discarded, discarded, discarded};
    ProblemData data;
    std::vector<Issue> issues;
    if (prepareProblem(problem, data, outputs, issues) || analyseReadProblem(data, outputs))
      state.SkipWithError("the problem stopped");
    benchmark::DoNotOptimize(data.preciseTotalSettlement[1]);
  }
}
BENCHMARK(onePlainProblem)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
