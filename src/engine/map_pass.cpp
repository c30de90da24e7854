#include "engine/map_pass.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <mutex>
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

// Analyses the map's points [first, end) as an ordinary problem on `threads` threads and writes
// their totals to out; the stop of the block, if any.
RunStop analyseBlock(const Problem& base, const MapRequest& map, const MapLayout& layout,
                     std::int64_t first, std::int64_t end, std::int32_t threads, double* out) {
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
  data.threads = threads;
  if (!stop) stop = analyseReadProblem(data, outputs);
  if (stop) return mapStop(stop, data, map, first, end);
  for (std::int32_t p = 1; p <= data.pointCount; ++p)
    out[p - 1] = data.describedSoil ? data.preciseTotalSettlement[p]
                                    : static_cast<double>(data.totalSettlement[p]);
  return {};
}

// The stop of the lowest-numbered block that stopped. Blocks are dealt out in order, so every
// block before it was begun and finished: whatever the threads, the same block is named.
class BlockStops {
 public:
  bool any() const { return lowest_.load() != kNone; }
  // Whether a block numbered below b stopped: then b need not be analysed.
  bool after(std::int32_t b) const { return lowest_.load() < b; }
  void keep(std::int32_t b, RunStop stop) {
    const std::lock_guard guard(lock_);
    if (b >= lowest_.load()) return;
    stop_ = std::move(stop);
    lowest_ = b;
  }
  const RunStop& first() const { return stop_; }

 private:
  static constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::max();
  std::mutex lock_;
  std::atomic<std::int32_t> lowest_{kNone};
  RunStop stop_;
};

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
  const auto blocks = static_cast<std::int32_t>((count + kMapBlockPoints - 1) / kMapBlockPoints);
  // Each thread takes the next block as it finishes its last; the blocks in flight share the
  // map's threads, so that fewer blocks than threads (a small map) still use them all.
  const std::int32_t workers = std::min(threads, blocks);
  const std::int32_t threadsPerBlock = std::max(1, threads / std::max(workers, 1));
  BlockStops stops;
  std::atomic<std::int64_t> pointsDone{0};
  std::atomic<bool> cancelled{false};
  std::int64_t pointsHeard = 0;
  // The observer hears the points done on the calling thread, after each of its own blocks.
  const auto heardOut = [&]() {
    const std::int64_t done = pointsDone.load();
    if (observer == nullptr || done == pointsHeard) return;
    pointsHeard = done;
    if (!observer->stressProgress(static_cast<std::int32_t>(done),
                                  static_cast<std::int32_t>(count)))
      cancelled = true;
  };
  const std::thread::id caller = std::this_thread::get_id();
  forEachIndex(0, blocks - 1, workers, [&](std::int32_t b) {
    if (cancelled || stops.after(b)) return;
    const std::int64_t first = std::int64_t{b} * kMapBlockPoints;
    const std::int64_t end = std::min(count, first + kMapBlockPoints);
    RunStop stop =
        analyseBlock(base, map, layout, first, end, threadsPerBlock, settlements.data() + first);
    if (stop) stops.keep(b, std::move(stop));
    pointsDone += end - first;
    if (std::this_thread::get_id() == caller) heardOut();
  });
  if (!cancelled && !stops.any()) heardOut();
  if (stops.any()) return stops.first();
  if (cancelled) {
    RunStop stop;
    stop.status = VELDOR_STATUS_CANCELLED;
    return stop;
  }
  return {};
}

}  // namespace veldor
