#include "engine/map_pass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "engine/analyse_problem.h"
#include "input/map_layout.h"
#include "support/string_output.h"
#include "veldor/veldor_api.h"

namespace {

using namespace veldor;

// 10 m of soil in two layers, S.I.: a curve soil (a tabulated curve over a slope) or a
// described one (a normally consolidated clay over a modulus), with two rectangles, one of
// them rigid in the described soil, and a polygon load drawn beside them.
Problem site(bool described) {
  Problem problem;
  problem.unitSystem = kSiAbsolute;
  problem.layers.push_back({1, 4.0f, 18.0f, 1, 1.0f});
  problem.layers.push_back({2, 10.0f, 19.0f, 2, 1.0f});
  CurveInput top;
  top.number = 1;
  CurveInput bottom;
  bottom.number = 2;
  if (described) {
    top.model = kCompressionIndices;
    top.compressionIndex = 0.3;
    top.recompressionIndex = 0.04;
    top.voidRatio = 0.9;
    bottom.model = kConstrainedModulus;
    bottom.constrainedModulus = 20000.0;
  } else {
    top.pairs = {{0.0f, 10.0f}, {2.0f, 100.0f}, {5.0f, 400.0f}};
    bottom.slopePercent = 1.5f;
  }
  problem.curves = {top, bottom};
  AreaInput a;
  a.id = "A";
  a.x = 0.0f;
  a.y = 0.0f;
  a.xLength = 4.0f;
  a.yLength = 6.0f;
  a.load = 120.0f;
  a.rigid = described ? 1 : 0;
  AreaInput b = a;
  b.id = "B";
  b.x = 9.0f;
  b.y = 2.0f;
  b.slope = 0.5f;
  b.load = 80.0f;
  b.rigid = 0;
  problem.areas = {a, b};
  DrawnLoad fill;
  fill.id = "FILL";
  fill.kind = kPolygonLoad;
  fill.vertices = {{-12.0, -8.0}, {-4.0, -8.0}, {-4.0, 5.0}, {-10.0, 2.0}};
  fill.pressure = 40.0;
  problem.drawnLoads = {fill};
  return problem;
}

MapRequest rotatedGrid() {
  MapRequest map;
  map.kind = kMapGrid;
  map.originX = -14.5;
  map.originY = -9.25;
  map.spacingX = 1.3;
  map.spacingY = 1.1;
  map.countX = 21;
  map.countY = 13;  // 273 points: two blocks, the second of 23
  map.rotation = 30.0;
  return map;
}

// 600 points scattered over the site: three blocks, the last of 100.
MapRequest scatteredList() {
  MapRequest map;
  map.kind = kMapList;
  map.startLayer = 1;
  for (int k = 0; k < 600; ++k)
    map.points.push_back({-15.0 + 0.05 * k + 0.013 * (k % 7), -10.0 + 0.037 * ((k * 37) % 600)});
  return map;
}

// The settlements of the points as ordinary problems of at most 250 points each: the
// double-precision totals where the run has them, else the single-precision ones.
std::vector<double> ordinarySettlements(Problem problem, const std::vector<MapPosition>& points,
                                        std::int32_t startLayer) {
  std::vector<double> settlements;
  for (std::size_t first = 0; first < points.size(); first += 250) {
    problem.points.clear();
    for (std::size_t k = first; k < points.size() && k < first + 250; ++k)
      problem.points.push_back(
          {static_cast<std::int32_t>(k - first + 1), points[k].x, points[k].y, startLayer});
    ProblemData data;
    veldor::testing::CapturedRun run;
    std::vector<Issue> issues;
    EXPECT_FALSE(prepareProblem(problem, data, run.outputs, issues));
    EXPECT_FALSE(analyseReadProblem(data, run.outputs));
    for (std::int32_t p = 1; p <= data.pointCount; ++p)
      settlements.push_back(data.describedSoil ? data.preciseTotalSettlement[p]
                                               : double(data.totalSettlement[p]));
  }
  return settlements;
}

std::vector<MapPosition> positionsOf(const MapRequest& map) {
  const MapLayout layout(map);
  std::vector<MapPosition> positions;
  for (std::int64_t k = 0; k < layout.count(); ++k) positions.push_back(layout.at(k));
  return positions;
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Records the progress it hears; stops after `allowed` calls.
class CountingObserver final : public RunObserver {
 public:
  explicit CountingObserver(int allowed) : allowed_(allowed) {}
  void warning(const RunWarning&) override {}
  bool stressProgress(std::int32_t done, std::int32_t total) override {
    heard.emplace_back(done, total);
    onCaller = onCaller && std::this_thread::get_id() == caller;
    return static_cast<int>(heard.size()) < allowed_;
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> heard;
  bool onCaller = true;  // every call came on the thread that made the observer

 private:
  std::thread::id caller = std::this_thread::get_id();
  int allowed_;
};

// The main property: a map point settles exactly as the same point of an ordinary problem,
// whatever the soil, the layout and the number of threads.
TEST(MapPassTest, EveryPointSettlesAsInAnOrdinaryRunOnAnyNumberOfThreads) {
  for (const bool described : {false, true}) {
    for (MapRequest map : {rotatedGrid(), scatteredList()}) {
      SCOPED_TRACE(std::string(described ? "described soil, " : "curve soil, ") +
                   (map.kind == kMapGrid ? "grid" : "list"));
      if (map.kind == kMapList) map.startLayer = 2;
      Problem problem = site(described);
      problem.map = map;
      const std::vector<double> expected =
          ordinarySettlements(site(described), positionsOf(map), map.startLayer);
      std::vector<double> single;
      ASSERT_FALSE(analyseMap(problem, nullptr, 1, single));
      EXPECT_TRUE(sameBits(single, expected));
      std::vector<double> several;
      ASSERT_FALSE(analyseMap(problem, nullptr, 3, several));
      EXPECT_TRUE(sameBits(several, expected));
    }
  }
}

TEST(MapPassTest, ReportsPointsDoneAndStopsWhenTheObserverSaysSo) {
  Problem problem = site(false);
  problem.map = scatteredList();
  CountingObserver listening(100);
  std::vector<double> settlements;
  ASSERT_FALSE(analyseMap(problem, &listening, 1, settlements));
  const std::vector<std::pair<std::int32_t, std::int32_t>> blocks{
      {250, 600}, {500, 600}, {600, 600}};
  EXPECT_EQ(listening.heard, blocks);

  // On three threads the blocks finish in any order; the calling thread still hears every
  // report, the points done growing by whole blocks (of 250, the last of 100) up to all 600.
  CountingObserver shared(100);
  ASSERT_FALSE(analyseMap(problem, &shared, 3, settlements));
  EXPECT_TRUE(shared.onCaller);
  ASSERT_FALSE(shared.heard.empty());
  EXPECT_EQ(shared.heard.back(), std::make_pair(600, 600));
  for (std::size_t k = 0; k < shared.heard.size(); ++k) {
    const std::int32_t done = shared.heard[k].first;
    EXPECT_TRUE(done % 250 == 0 || done % 250 == 100) << done;
    if (k > 0) {
      EXPECT_GT(done, shared.heard[k - 1].first);
    }
  }

  CountingObserver stopping(1);
  const RunStop stop = analyseMap(problem, &stopping, 2, settlements);
  EXPECT_EQ(stop.status, VELDOR_STATUS_CANCELLED);
  EXPECT_EQ(stopping.heard.size(), 1u);
}

// A curve pressure of 0.0 stops every block's analysis: the map names the first block (points
// 1 to 250 of 600) however many threads finish their blocks before it.
TEST(MapPassTest, AStoppedBlockStopsTheMapNamingTheFirstBlockThatStopped) {
  Problem problem = site(false);
  problem.curves.front().pairs.front().pressure = 0.0f;
  problem.map = scatteredList();
  for (const std::int32_t threads : {1, 3}) {
    std::vector<double> settlements;
    const RunStop stop = analyseMap(problem, nullptr, threads, settlements);
    EXPECT_EQ(stop.status, VELDOR_STATUS_ZERO_CURVE_PRESSURE) << threads;
    EXPECT_EQ(stop.record, "MAP");
    EXPECT_EQ(stop.what.rfind("whose points 1 to 250, analysed as points 1 to 250", 0), 0u)
        << stop.what;
  }
}

}  // namespace
