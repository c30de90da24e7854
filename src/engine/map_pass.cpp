#include "engine/map_pass.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/analyse_problem.h"
#include "input/map_layout.h"
#include "parallel/index_workers.h"
#include "report/stop_message.h"
#include "status/status_table.h"
#include "veldor/veldor_api.h"

namespace veldor {

namespace {

// A block's files and console: nothing of a block is written.
class NoOutput final : public TextOutput {
 public:
  void writeLine(std::string_view) override {}
  void writeLater(std::function<void(TextOutput&)>) override {}
};

// A block hears nothing: the map reports its own progress on the calling thread.
class NoObserver final : public RunObserver {
 public:
  void warning(const RunWarning&) override {}
  bool stressProgress(std::int32_t, std::int32_t) override { return true; }
};

// The problem every block copies: the loads and the soil, without points, time or map.
Problem blockBase(const Problem& problem) {
  Problem base;
  base.title = problem.title;
  base.unitSystem = problem.unitSystem;
  base.layers = problem.layers;
  base.curves = problem.curves;
  base.areas = problem.areas;
  base.pileLoadDepthMode = problem.pileLoadDepthMode;
  base.piles = problem.piles;
  base.groundwater = problem.groundwater;
  base.waterTableDepth = problem.waterTableDepth;
  base.waterUnitWeight = problem.waterUnitWeight;
  base.drawnLoads = problem.drawnLoads;
  base.stressMethod = problem.stressMethod;
  base.westergaardPoissonRatio = problem.westergaardPoissonRatio;
  return base;
}

// The stop of a block as the map's: its status, the map and the block's points named.
RunStop mapStop(const RunStop& stop, const ProblemData& data, const MapRequest& map,
                std::int64_t first, std::int64_t end) {
  RunStop shown;
  shown.status = stop.status;
  shown.kind = StopKind::kModelValue;
  shown.record = "MAP";
  shown.fieldName = map.kind == kMapList ? "points" : "grid";
  std::string message = stopMessage(stop, data);
  if (message.empty()) message = status::meaningOf(stop.status);
  std::replace(message.begin(), message.end(), '\n', ' ');
  shown.what = std::string("whose points ") + std::to_string(first + 1) + " to " +
               std::to_string(end) + ", analysed as points 1 to " + std::to_string(end - first) +
               " of an ordinary run, stopped it: " + message;
  return shown;
}

// Analyses the map's points [first, end) as an ordinary problem and writes their totals to
// out; the stop of the block, if any.
RunStop analyseBlock(const Problem& base, const MapRequest& map, const MapLayout& layout,
                     std::int64_t first, std::int64_t end, double* out) {
  Problem block = base;
  block.points.reserve(static_cast<std::size_t>(end - first));
  for (std::int64_t k = first; k < end; ++k) {
    const MapPosition position = layout.at(k);
    const auto number = static_cast<std::int32_t>(k - first + 1);
    block.points.push_back({number, position.x, position.y, map.startLayer});
  }
  NoOutput nowhere;
  NoObserver deaf;
  const RunOutputs outputs{nowhere, nowhere, nowhere, nowhere, &deaf};
  ProblemData data;
  std::vector<Issue> issues;
  RunStop stop = prepareProblem(block, data, outputs, issues);
  if (!stop) stop = analyseReadProblem(data, outputs);
  if (stop) return mapStop(stop, data, map, first, end);
  for (std::int32_t p = 1; p <= data.pointCount; ++p)
    out[p - 1] = data.describedSoil ? data.preciseTotalSettlement[p]
                                    : static_cast<double>(data.totalSettlement[p]);
  return {};
}

}  // namespace

RunStop analyseMap(const Problem& problem, RunObserver* observer, std::int32_t threads,
                   std::vector<double>& settlements) {
  const MapRequest& map = *problem.map;
  const MapLayout layout(map);
  const std::int64_t count = layout.count();
  settlements.assign(static_cast<std::size_t>(count), 0.0);
  const Problem base = blockBase(problem);
  if (threads <= 0) threads = static_cast<std::int32_t>(std::thread::hardware_concurrency());
  threads = std::max(threads, 1);
  const std::int64_t blocks = (count + kMapBlockPoints - 1) / kMapBlockPoints;
  // The blocks go in waves of one per thread; the calling thread hears the observer between.
  std::vector<RunStop> stops(static_cast<std::size_t>(threads));
  for (std::int64_t wave = 0; wave < blocks; wave += threads) {
    const auto inWave = static_cast<std::int32_t>(std::min<std::int64_t>(threads, blocks - wave));
    forEachIndex(0, inWave - 1, inWave, [&](std::int32_t b) {
      const std::int64_t first = (wave + b) * kMapBlockPoints;
      const std::int64_t end = std::min(count, first + kMapBlockPoints);
      stops[static_cast<std::size_t>(b)] =
          analyseBlock(base, map, layout, first, end, settlements.data() + first);
    });
    for (std::int32_t b = 0; b < inWave; ++b)
      if (stops[static_cast<std::size_t>(b)]) return stops[static_cast<std::size_t>(b)];
    const std::int64_t done = std::min(count, (wave + inWave) * kMapBlockPoints);
    if (observer != nullptr && !observer->stressProgress(static_cast<std::int32_t>(done),
                                                         static_cast<std::int32_t>(count))) {
      RunStop cancelled;
      cancelled.status = VELDOR_STATUS_CANCELLED;
      return cancelled;
    }
  }
  return {};
}

}  // namespace veldor
