#include "api/contour_field.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "api/result_records.h"
#include "html/grid_input.h"
#include "html/plan_region.h"
#include "html/point_triangulation.h"
#include "parallel/index_workers.h"

namespace veldor::api {

namespace {

using html::GridField;
using html::GridPoint;
using html::PageData;
using html::PointField;

constexpr int kPointsPerRun = 250;  // the capacity of one run
constexpr int kGridIntervals = 60;  // at least, along the larger side of the plan
constexpr int kGridNodes = 4000;    // at most: sixteen runs
// The grid runs compute at most half as many stresses as the problem's own run, or 40
// million depth-point evaluations (a fraction of a second) when that is more.
constexpr double kGridShareOfRun = 0.5;
constexpr double kGridEvaluations = 4e7;

// Analyses the problem with its points replaced by one batch of grid nodes and writes their
// total settlements to out; false when the run does not complete. Running out of memory is
// no such stop: it is thrown as std::bad_alloc.
bool analyseBatch(std::string_view inputText, const html::PointRecordLines& lines,
                  const RecordCounts& counts, const std::vector<GridPoint>& batch, float* out) {
  std::istringstream input(
      html::inputWithPoints(inputText, lines, counts.layers, counts.curves, counts.areas, batch));
  veldor_run run;
  std::int32_t status = run.read(input);
  if (status == 0) status = run.analyse();
  if (status == VELDOR_STATUS_INTERNAL_FAILURE) throw std::bad_alloc();
  if (status != 0) return false;
  const RecordCounts batchCounts = recordCounts(*run.data);
  if (static_cast<std::size_t>(batchCounts.points) != batch.size()) return false;
  for (std::size_t k = 0; k < batch.size(); ++k) {
    const veldor_point point = pointRecord(*run.data, static_cast<std::int32_t>(k + 1));
    if (point.x != batch[k].x || point.y != batch[k].y) return false;
    out[k] = point.total_settlement;
  }
  return true;
}

// The settlement of the grid nodes, in runs of at most 250 points; nothing when a run does
// not complete.
std::optional<std::vector<float>> gridSettlements(std::string_view inputText,
                                                  const veldor_run& problem,
                                                  const GridField& grid) {
  const RecordCounts counts = recordCounts(*problem.data);
  std::vector<int> pairCounts;
  for (std::int32_t c = 1; c <= counts.curves; ++c)
    pairCounts.push_back(curveRecord(*problem.data, c).pair_count);
  const std::optional<html::PointRecordLines> lines =
      html::locatePointRecords(inputText, counts.layers, pairCounts, counts.points);
  if (!lines) return std::nullopt;

  std::vector<GridPoint> nodes;
  for (int j = 0; j < grid.ny; ++j) {
    for (int i = 0; i < grid.nx; ++i) {
      nodes.push_back(
          {grid.x0 + static_cast<float>(i) * grid.dx, grid.y0 + static_cast<float>(j) * grid.dy});
    }
  }
  // The batches are independent analyses in runs of their own: they run on as many threads
  // as the machine has cores, each filling its own part of the values.
  const std::size_t batches = (nodes.size() + kPointsPerRun - 1) / kPointsPerRun;
  std::vector<float> values(nodes.size());
  std::atomic<bool> failed{false};
  forEachIndex(0, static_cast<std::int32_t>(batches) - 1,
               static_cast<std::int32_t>(std::thread::hardware_concurrency()), [&](std::int32_t b) {
                 if (failed) return;
                 const std::size_t first = static_cast<std::size_t>(b) * kPointsPerRun;
                 const std::size_t end = std::min(nodes.size(), first + kPointsPerRun);
                 const std::vector<GridPoint> batch(nodes.begin() + first, nodes.begin() + end);
                 if (!analyseBatch(inputText, *lines, counts, batch, values.data() + first)) {
                   failed = true;
                 }
               });
  if (failed) return std::nullopt;
  return values;
}

// How many grid nodes the page may analyse: each costs as much as one point of the problem.
int affordableNodes(const RecordCounts& counts) {
  const double perNode =
      std::max(1.0, double(counts.areas + counts.piles) * std::max(counts.depthPoints, 1));
  const double nodes = std::max(kGridShareOfRun * counts.points, kGridEvaluations / perNode);
  return static_cast<int>(std::min<double>(nodes, kGridNodes));
}

// The grid over the plan at the finest round spacing it may afford, at most a sixtieth of the
// plan's larger side and half the smallest load's side.
GridField contourGrid(const PageData& page, int nodes) {
  const html::PlanBox frame = html::planFrame(page);
  double spacing = std::max(frame.width(), frame.height()) / kGridIntervals;
  const double smallest = html::smallestLoadSide(page);
  if (smallest > 0) spacing = std::min(spacing, 0.5 * smallest);
  return html::gridOver(frame, html::roundSpacingAtMost(spacing), nodes);
}

// The points that start at the most common first sublayer (the lowest of equals), whose
// totals are comparable, on their Delaunay triangles.
PointField pointField(const PageData& page) {
  std::map<int, int> starts;
  for (const html::PointView& point : page.points) ++starts[point.startSublayer];
  PointField field;
  int most = 0;
  for (const auto& [start, count] : starts) {
    if (count > most) {
      most = count;
      field.startSublayer = start;
    }
  }
  std::vector<html::PlanXY> sites;
  for (const html::PointView& point : page.points) {
    if (point.startSublayer != field.startSublayer) continue;
    field.x.push_back(point.x);
    field.y.push_back(point.y);
    field.value.push_back(point.total);
    sites.push_back({point.x, point.y});
  }
  field.triangles = html::delaunayTriangles(sites);
  return field;
}

}  // namespace

// The contours come from grid runs when the grid affordable resolves the smallest load (or
// no load has a size) or holds more nodes than the problem has comparable points; otherwise
// from those points.
void contourField(const veldor_run& run, std::string_view inputText, PageData& page) {
  if (page.areas.empty() && page.piles.empty()) return;
  GridField grid = contourGrid(page, affordableNodes(recordCounts(*run.data)));
  const double smallest = html::smallestLoadSide(page);
  const bool resolves = smallest == 0 || grid.dx <= 0.5 * smallest * (1 + 1e-6);
  PointField points = pointField(page);
  if (!resolves && !points.empty() && points.x.size() >= std::size_t(grid.nx) * grid.ny) {
    page.pointField = std::move(points);
    return;
  }
  if (std::optional<std::vector<float>> values = gridSettlements(inputText, run, grid)) {
    grid.value = std::move(*values);
    page.grid = std::move(grid);
  }
}

}  // namespace veldor::api
