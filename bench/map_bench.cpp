// The map pass, run by hand (e.g. with --benchmark_repetitions=5).
//
// The shipped site example (five footings on sand over clay over gravel, a groundwater table,
// settled on effective stresses) with its grid widened to 101 x 101 nodes: the blocks of 250
// points on one thread and on every hardware thread, against the straightforward analysis of
// all the nodes as the points of one ordinary problem, which holds every node's stresses at once.
//
// A building on 50 equal pads (2.5 m square, 10 x 5 columns 6 m apart, 150 kPa) over the 20 m
// profile of the shipped office block (sand, soft clay on compression indices, gravel), mapped
// on a square grid 60 m across: 200 x 200 nodes (0.3 m apart) here; with --full-map only, the
// 1000 x 1000 grid (0.06 m apart) once, to be timed with /usr/bin/time -v for its peak memory.
// With --count-repeats only, the rectangle-and-point pairs of that grid, and those alike in
// bits to an earlier pair within the same block, within the same grid row and in the whole map.
#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/analyse_problem.h"
#include "engine/map_pass.h"
#include "input/map_layout.h"
#include "problem_json/problem_json_reader.h"
#include "stress/rectangle_load.h"

namespace {

using namespace veldor;

struct Discarded final : TextOutput {
  void writeLine(std::string_view) override {}
  void writeLater(std::function<void(TextOutput&)>) override {}
};

Problem shippedExample(const char* name) {
  std::ifstream file(std::string(VELDOR_EXAMPLES_DIR "/") + name);
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  return std::get<Problem>(problem_json::readProblemJson(text));
}

Problem siteWithWideGrid() {
  Problem problem = shippedExample("site_map.json");
  problem.map->spacingX = problem.map->spacingY = 0.4;
  problem.map->countX = problem.map->countY = 101;
  return problem;
}

// The building on 50 pads with a square map of nodes x nodes over 60 m (nodes dividing 1000,
// so that the nodes fall alike under every pad).
Problem buildingOnFiftyPads(std::int32_t nodes) {
  Problem problem = shippedExample("site_building.json");
  problem.points.resize(1);
  problem.distortion = {};
  AreaInput pad = problem.areas.front();
  pad.load = 150.0f;
  problem.areas.clear();
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 10; ++column) {
      pad.id = std::to_string(row * 10 + column + 1);
      pad.x = 6.0f * static_cast<float>(column);
      pad.y = 6.0f * static_cast<float>(row);
      problem.areas.push_back(pad);
    }
  }
  MapRequest& map = *problem.map;
  map.sections.clear();
  map.originX = -3.0;
  map.originY = -18.0;
  map.spacingX = map.spacingY = 60.0 / nodes;
  map.countX = map.countY = nodes;
  return problem;
}

void runMap(benchmark::State& state, const Problem& problem, std::int32_t threads) {
  std::vector<double> settlements;
  for (auto _ : state) {
    if (analyseMap(problem, nullptr, threads, settlements)) state.SkipWithError("the map stopped");
    benchmark::DoNotOptimize(settlements.data());
  }
  state.counters["points"] = static_cast<double>(settlements.size());
  state.counters["points/s"] = benchmark::Counter(static_cast<double>(settlements.size()),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

void mapPass(benchmark::State& state) {
  runMap(state, siteWithWideGrid(), static_cast<std::int32_t>(state.range(0)));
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

void buildingMap(benchmark::State& state) {
  runMap(state, buildingOnFiftyPads(static_cast<std::int32_t>(state.range(0))),
         static_cast<std::int32_t>(state.range(1)));
}
BENCHMARK(buildingMap)
    ->Args({200, 1})
    ->Args({200, 0})
    ->ArgNames({"nodes", "threads"})
    ->Unit(benchmark::kMillisecond);

void fullBuildingMap(benchmark::State& state) { runMap(state, buildingOnFiftyPads(1000), 0); }

// Everything of a pair's corner rectangles as bits; the pads share their load and level.
using CornerBits = std::array<std::uint32_t, 7>;

struct HashOfBits {
  std::size_t operator()(const CornerBits& bits) const {
    std::uint64_t hash = 0x9e3779b97f4a7c15ull;
    for (const std::uint32_t word : bits) hash = (hash ^ word) * 0x100000001b3ull;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
  }
};

// Counts the pairs of the 1000 x 1000 map alike to an earlier one within each block of 250
// points, within each grid row and over the whole map, as the repeat tables would find them.
void countRepeats() {
  const Problem problem = buildingOnFiftyPads(1000);
  Discarded discarded;
  const RunOutputs outputs{discarded, discarded, discarded, discarded};
  ProblemData data;
  std::vector<Issue> issues;
  if (prepareProblem(problem, data, outputs, issues)) return;
  std::vector<RectanglePlan> plans;
  for (std::int32_t i = 1; i <= data.areaCount; ++i)
    plans.push_back(planOfRectangle(data.loads[i]));
  const MapLayout layout(*problem.map);
  std::unordered_set<CornerBits, HashOfBits> inBlock, inRow, inMap;
  std::int64_t pairs = 0, blockDistinct = 0, rowDistinct = 0;
  for (std::int64_t k = 0; k < layout.count(); ++k) {
    if (k % kMapBlockPoints == 0) blockDistinct += std::exchange(inBlock, {}).size();
    if (k % problem.map->countX == 0) rowDistinct += std::exchange(inRow, {}).size();
    const MapPosition at = layout.at(k);
    for (const RectanglePlan& plan : plans) {
      const CornerRectangles c = cornerRectanglesAt(plan, at.x, at.y);
      const CornerBits bits{
          std::bit_cast<std::uint32_t>(c.a1),        std::bit_cast<std::uint32_t>(c.a2),
          std::bit_cast<std::uint32_t>(c.b1),        std::bit_cast<std::uint32_t>(c.b2),
          std::bit_cast<std::uint32_t>(c.sideA),     std::bit_cast<std::uint32_t>(c.sideB),
          static_cast<std::uint32_t>(c.positionCase)};
      ++pairs;
      inBlock.insert(bits);
      inRow.insert(bits);
      inMap.insert(bits);
    }
  }
  blockDistinct += inBlock.size();
  rowDistinct += inRow.size();
  std::printf("pairs %lld, depth points %d\n", static_cast<long long>(pairs), data.depthPointCount);
  std::printf("distinct within blocks %lld (x%.2f)\n", static_cast<long long>(blockDistinct),
              static_cast<double>(pairs) / static_cast<double>(blockDistinct));
  std::printf("distinct within rows   %lld (x%.2f)\n", static_cast<long long>(rowDistinct),
              static_cast<double>(pairs) / static_cast<double>(rowDistinct));
  std::printf("distinct in the map    %lld (x%.2f)\n", static_cast<long long>(inMap.size()),
              static_cast<double>(pairs) / static_cast<double>(inMap.size()));
}

}  // namespace

int main(int argc, char** argv) {
  bool full = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--count-repeats") == 0) {
      countRepeats();
      return 0;
    }
    full = full || std::strcmp(argv[i], "--full-map") == 0;
  }
  if (full) {
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("fullBuildingMap/nodes:1000/threads:0", fullBuildingMap)
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
