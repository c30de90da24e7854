#include "html/analysed_page.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <thread>
#include <vector>

#include "html/grid_input.h"
#include "html/plan_region.h"
#include "html/point_triangulation.h"
#include "parallel/index_workers.h"
#include "veldor/veldor_api.h"

namespace veldor::html {

namespace {

constexpr int kPointsPerRun = 250;  // the capacity of one run
constexpr int kGridIntervals = 60;  // at least, along the larger side of the plan
constexpr int kGridNodes = 4000;    // at most: sixteen runs
// The grid runs compute at most half as many stresses as the problem's own run, or 40
// million depth-point evaluations (a fraction of a second) when that is more.
constexpr double kGridShareOfRun = 0.5;
constexpr double kGridEvaluations = 4e7;

using RunHandle = std::unique_ptr<veldor_run, decltype(&veldor_run_destroy)>;

RunHandle newRun() { return RunHandle(veldor_run_create(), &veldor_run_destroy); }

template <typename Record, typename Getter>
std::vector<Record> records(const veldor_run* run, Getter getter) {
  const std::int32_t count = getter(run, nullptr, 0);
  std::vector<Record> out(static_cast<std::size_t>(std::max(count, 0)));
  if (!out.empty()) getter(run, out.data(), count);
  return out;
}

std::string stopMessage(const veldor_run* run, std::int32_t status) {
  veldor_error_info info{};
  veldor_error(run, &info);
  std::string message =
      "status " + std::to_string(status) + " (" + veldor_status_text(status) + ")";
  if (info.message[0] != '\0') message += ":\n" + std::string(info.message);
  return message;
}

void fillProblem(const veldor_run* run, PageData& page) {
  veldor_summary summary{};
  veldor_get_summary(run, &summary);
  veldor_units units{};
  veldor_get_units(run, &units);
  page.title1 = summary.title1;
  page.title2 = summary.title2;
  page.units = {units.length, units.pressure, units.force, units.settlement};

  const auto curves = records<veldor_curve>(run, veldor_get_curves);
  float top = 0.0f;
  int number = 0;
  for (const veldor_layer& layer : records<veldor_layer>(run, veldor_get_layers)) {
    SoilLayerView view;
    view.number = ++number;
    view.top = top;
    view.bottom = layer.depth_to_bottom;
    view.curveIndex = layer.curve_index;
    if (layer.curve_index >= 1 && static_cast<std::size_t>(layer.curve_index) <= curves.size()) {
      view.curveTitle = curves[layer.curve_index - 1].title;
    }
    page.layers.push_back(view);
    top = layer.depth_to_bottom;
  }
  for (const veldor_sublayer& s : records<veldor_sublayer>(run, veldor_get_sublayers)) {
    page.sublayers.push_back({s.depth_to_top, s.depth_to_bottom, s.overburden, s.curve_index});
  }
  for (const veldor_load& a : records<veldor_load>(run, veldor_get_areas)) {
    LoadedAreaView view;
    view.id = a.id;
    view.shape = a.shape == VELDOR_SHAPE_CIRCLE ? AreaShape::kCircle : AreaShape::kRectangle;
    view.x = a.x;
    view.y = a.y;
    view.xLength = a.x_length;
    view.yLength = a.y_length;
    view.slope = a.slope;
    view.load = a.load;
    view.elevation = a.elevation;
    page.areas.push_back(view);
  }
  int pileIndex = 0;
  for (const veldor_load& p : records<veldor_load>(run, veldor_get_piles)) {
    page.piles.push_back({++pileIndex, p.x, p.y, p.x_length, p.y_length, p.load, p.elevation,
                          p.pile_top_depth, p.pile_tip_depth});
  }
}

void fillResults(const veldor_run* run, PageData& page) {
  const auto points = records<veldor_point>(run, veldor_get_points);
  for (std::size_t k = 0; k < points.size(); ++k) {
    PointView view;
    view.number = points[k].number;
    view.x = points[k].x;
    view.y = points[k].y;
    view.total = points[k].total_settlement;
    view.startSublayer = points[k].start_sublayer;
    const std::int32_t index = static_cast<std::int32_t>(k + 1);
    const std::int32_t count = veldor_get_point_profile(run, index, nullptr, 0);
    std::vector<veldor_point_sublayer> profile(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0) veldor_get_point_profile(run, index, profile.data(), count);
    for (const veldor_point_sublayer& s : profile) {
      view.averageStressIncrease.push_back(s.average_stress_increase);
      view.settlement.push_back(s.settlement);
    }
    page.points.push_back(std::move(view));
  }
  for (const veldor_warning& w : records<veldor_warning>(run, veldor_get_warnings)) {
    RangeWarningView view;
    view.sublayer = w.sublayer;
    view.curveIndex = w.curve_index;
    view.finalPressure = w.final_pressure;
    view.curveLimit = w.limit;
    view.above = w.kind == VELDOR_WARNING_ABOVE_RANGE;
    if (w.point >= 1 && static_cast<std::size_t>(w.point) <= page.points.size()) {
      PointView& point = page.points[w.point - 1];
      view.pointNumber = point.number;
      std::vector<int>& marked = point.outOfRangeSublayers;
      if (std::find(marked.begin(), marked.end(), w.sublayer - 1) == marked.end()) {
        marked.push_back(w.sublayer - 1);
      }
    }
    page.warnings.push_back(view);
  }
}

// Analyses the problem with its points replaced by one batch of grid nodes and writes their
// total settlements to out; false when the run does not complete. Running out of memory is
// no such stop: it is thrown as std::bad_alloc.
bool analyseBatch(std::string_view inputText, const PointRecordLines& lines,
                  const veldor_summary& summary, const std::vector<GridPoint>& batch, float* out) {
  const std::string text =
      inputWithPoints(inputText, lines, summary.layers, summary.curves, summary.areas, batch);
  RunHandle run = newRun();
  if (!run) throw std::bad_alloc();
  std::int32_t status = veldor_read_text(run.get(), text.data(), text.size());
  if (status == 0) status = veldor_analyse(run.get());
  if (status == VELDOR_STATUS_INTERNAL_FAILURE) throw std::bad_alloc();
  if (status != 0) return false;
  const auto points = records<veldor_point>(run.get(), veldor_get_points);
  if (points.size() != batch.size()) return false;
  for (std::size_t k = 0; k < batch.size(); ++k) {
    if (points[k].x != batch[k].x || points[k].y != batch[k].y) return false;
    out[k] = points[k].total_settlement;
  }
  return true;
}

// The settlement of the grid nodes, in runs of at most 250 points; nothing when a run does
// not complete.
std::optional<std::vector<float>> gridSettlements(std::string_view inputText,
                                                  const veldor_run* problem,
                                                  const GridField& grid) {
  veldor_summary summary{};
  veldor_get_summary(problem, &summary);
  std::vector<int> pairCounts;
  for (const veldor_curve& c : records<veldor_curve>(problem, veldor_get_curves)) {
    pairCounts.push_back(c.pair_count);
  }
  const std::optional<PointRecordLines> lines =
      locatePointRecords(inputText, summary.layers, pairCounts, summary.points);
  if (!lines) return std::nullopt;

  std::vector<GridPoint> nodes;
  for (int j = 0; j < grid.ny; ++j) {
    for (int i = 0; i < grid.nx; ++i) {
      nodes.push_back(
          {grid.x0 + static_cast<float>(i) * grid.dx, grid.y0 + static_cast<float>(j) * grid.dy});
    }
  }
  // The batches are independent analyses in handles of their own: they run on as many
  // threads as the machine has cores, each filling its own part of the values.
  const std::size_t batches = (nodes.size() + kPointsPerRun - 1) / kPointsPerRun;
  std::vector<float> values(nodes.size());
  std::atomic<bool> failed{false};
  forEachIndex(0, static_cast<std::int32_t>(batches) - 1,
               static_cast<std::int32_t>(std::thread::hardware_concurrency()), [&](std::int32_t b) {
                 if (failed) return;
                 const std::size_t first = static_cast<std::size_t>(b) * kPointsPerRun;
                 const std::size_t end = std::min(nodes.size(), first + kPointsPerRun);
                 const std::vector<GridPoint> batch(nodes.begin() + first, nodes.begin() + end);
                 if (!analyseBatch(inputText, *lines, summary, batch, values.data() + first)) {
                   failed = true;
                 }
               });
  if (failed) return std::nullopt;
  return values;
}

// How many grid nodes the page may analyse: each costs as much as one point of the problem.
int affordableNodes(const veldor_run* run) {
  veldor_summary summary{};
  veldor_get_summary(run, &summary);
  const double perNode =
      std::max(1.0, double(summary.areas + summary.piles) * std::max(summary.depth_points, 1));
  const double nodes = std::max(kGridShareOfRun * summary.points, kGridEvaluations / perNode);
  return static_cast<int>(std::min<double>(nodes, kGridNodes));
}

// The grid over the plan at the finest round spacing it may afford, at most a sixtieth of the
// plan's larger side and half the smallest load's side.
GridField contourGrid(const PageData& page, int nodes) {
  const PlanBox frame = planFrame(page);
  double spacing = std::max(frame.width(), frame.height()) / kGridIntervals;
  const double smallest = smallestLoadSide(page);
  if (smallest > 0) spacing = std::min(spacing, 0.5 * smallest);
  return gridOver(frame, roundSpacingAtMost(spacing), nodes);
}

// The points that start at the most common first sublayer (the lowest of equals), whose
// totals are comparable, on their Delaunay triangles.
PointField pointField(const PageData& page) {
  std::map<int, int> starts;
  for (const PointView& point : page.points) ++starts[point.startSublayer];
  PointField field;
  int most = 0;
  for (const auto& [start, count] : starts) {
    if (count > most) {
      most = count;
      field.startSublayer = start;
    }
  }
  std::vector<PlanXY> sites;
  for (const PointView& point : page.points) {
    if (point.startSublayer != field.startSublayer) continue;
    field.x.push_back(point.x);
    field.y.push_back(point.y);
    field.value.push_back(point.total);
    sites.push_back({point.x, point.y});
  }
  field.triangles = delaunayTriangles(sites);
  return field;
}

// The contours come from grid runs when the grid affordable resolves the smallest load (or
// no load has a size) or holds more nodes than the problem has comparable points; otherwise
// from those points.
void contourField(const veldor_run* run, std::string_view inputText, PageData& page) {
  if (page.areas.empty() && page.piles.empty()) return;
  GridField grid = contourGrid(page, affordableNodes(run));
  const double smallest = smallestLoadSide(page);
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

}  // namespace

std::int32_t analysedPage(std::string_view inputText, const std::string& sourceName, PageData& page,
                          std::string& error) {
  try {
    RunHandle run = newRun();
    if (!run) throw std::bad_alloc();
    std::int32_t status = veldor_read_text(run.get(), inputText.data(), inputText.size());
    if (status == 0) status = veldor_analyse(run.get());
    if (status != 0) {
      error = stopMessage(run.get(), status);
      return status;
    }
    page = pageOfRun(run.get(), inputText, sourceName);
    return 0;
  } catch (const std::bad_alloc&) {
    error = "out of memory";
    return VELDOR_STATUS_INTERNAL_FAILURE;
  }
}

PageData pageOfRun(const veldor_run* run, std::string_view inputText,
                   const std::string& sourceName) {
  PageData page;
  page.sourceName = sourceName;
  fillProblem(run, page);
  fillResults(run, page);
  contourField(run, inputText, page);
  return page;
}

}  // namespace veldor::html
