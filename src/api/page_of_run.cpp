#include "api/page_of_run.h"

#include <algorithm>
#include <new>
#include <sstream>
#include <utility>

#include "api/contour_field.h"
#include "api/data_checks.h"
#include "api/distortion_outcome.h"
#include "api/map_view.h"
#include "api/result_records.h"
#include "api/sublayer_states.h"
#include "settlement/drawn_load_pressure.h"

namespace veldor::api {

namespace {

// Stored text up to its first NUL, as the C records of the interface hold it.
std::string storedText(std::string_view text) {
  return std::string(text.substr(0, text.find('\0')));
}

// Where the sublayers cut from each layer lie: the analysis stacks them from the ground
// surface, so a layer's soil is used from the top of its first sublayer to the bottom of its
// last, which may lie above the depths the input gives it.
void placeAnalysedLayers(html::PageData& page) {
  for (html::SoilLayerView& layer : page.layers) {
    bool found = false;
    for (const html::SublayerView& s : page.sublayers) {
      if (s.layer != layer.number) continue;
      if (!found) layer.analysedTop = s.top;
      layer.analysedBottom = s.bottom;
      found = true;
    }
    layer.analysed = found;
  }
}

void fillProblem(const veldor_run& run, const RecordCounts& counts, html::PageData& page) {
  const ProblemData& data = *run.data;
  const veldor_units units = unitsOf(data.unitSystem);
  page.title1 = storedText(data.title[0].view());
  page.title2 = storedText(data.title[1].view());
  page.units = {units.length, units.pressure, units.force, units.settlement};

  float top = 0.0f;
  for (std::int32_t j = 1; j <= counts.layers; ++j) {
    const veldor_layer layer = layerRecord(data, j);
    html::SoilLayerView view;
    view.number = j;
    view.top = top;
    view.bottom = layer.depth_to_bottom;
    view.curveIndex = layer.curve_index;
    if (layer.curve_index >= 1 && layer.curve_index <= counts.curves)
      view.curveTitle = curveRecord(data, layer.curve_index).title;
    page.layers.push_back(view);
    top = layer.depth_to_bottom;
  }
  for (std::int32_t k = 1; k <= counts.sublayers; ++k) {
    const veldor_sublayer s = sublayerRecord(data, k);
    page.sublayers.push_back(
        {s.depth_to_top, s.depth_to_bottom, s.overburden, s.curve_index, s.layer});
  }
  placeAnalysedLayers(page);
  for (std::int32_t i = 1; i <= counts.areas; ++i) {
    const veldor_load a = loadRecord(data, i);
    html::LoadedAreaView view;
    view.id = a.id;
    view.shape =
        a.shape == VELDOR_SHAPE_CIRCLE ? html::AreaShape::kCircle : html::AreaShape::kRectangle;
    view.x = a.x;
    view.y = a.y;
    view.xLength = a.x_length;
    view.yLength = a.y_length;
    view.slope = a.slope;
    view.load = a.load;
    view.elevation = a.elevation;
    view.rigid =
        std::find(data.rigidAreas.begin(), data.rigidAreas.end(), i) != data.rigidAreas.end();
    page.areas.push_back(view);
  }
  for (std::int32_t j = 0; j < counts.piles; ++j) {
    const veldor_load p = loadRecord(data, counts.firstPile + j);
    page.piles.push_back({j + 1, p.x, p.y, p.x_length, p.y_length, p.load, p.elevation,
                          p.pile_top_depth, p.pile_tip_depth});
  }
  for (const DrawnLoad& load : data.drawnLoads)
    page.drawnLoads.push_back({load, drawnLoadPressure(load, *data.describedSoil)});
  for (const veldor_finding& f : checkData(data))
    page.findings.push_back({f.item, f.field, f.value, f.message});
}

// The stresses of the sublayers beneath point p from its first down, for a soil described by
// models; none for a soil of curves alone, whose page shows no stress chart.
std::vector<html::SublayerStressView> stressStates(const ProblemData& data, std::int32_t p) {
  std::vector<html::SublayerStressView> views;
  if (!data.describedSoil) return views;
  for (const veldor_sublayer_state& s : sublayerStates(data, p)) {
    views.push_back({s.centre_depth, s.thickness, s.total_stress, s.pore_pressure,
                     s.effective_stress, s.preconsolidation, s.final_effective_stress});
  }
  return views;
}

void fillResults(const veldor_run& run, const RecordCounts& counts, html::PageData& page) {
  const ProblemData& data = *run.data;
  for (std::int32_t p = 1; p <= counts.points; ++p) {
    const veldor_point point = pointRecord(data, p);
    html::PointView view;
    view.number = point.number;
    view.x = point.x;
    view.y = point.y;
    view.total = point.total_settlement;
    view.startSublayer = point.start_sublayer;
    for (std::int32_t s = 1; s <= counts.sublayers; ++s) {
      const veldor_point_sublayer row = pointSublayerRecord(data, p, s);
      view.averageStressIncrease.push_back(row.average_stress_increase);
      view.settlement.push_back(row.settlement);
    }
    view.stressStates = stressStates(data, p);
    page.points.push_back(std::move(view));
  }
  for (const veldor_warning& w : run.warnings) {
    html::RangeWarningView view;
    view.sublayer = w.sublayer;
    view.curveIndex = w.curve_index;
    view.finalPressure = w.final_pressure;
    view.curveLimit = w.limit;
    view.kind = static_cast<WarningKind>(w.kind);
    if (w.point >= 1 && static_cast<std::size_t>(w.point) <= page.points.size()) {
      html::PointView& point = page.points[w.point - 1];
      view.pointNumber = point.number;
      std::vector<int>& marked = point.outOfRangeSublayers;
      if (view.ofRange() && std::find(marked.begin(), marked.end(), w.sublayer - 1) == marked.end())
        marked.push_back(w.sublayer - 1);
    }
    page.warnings.push_back(view);
  }
  for (const RigidFooting& footing : data.rigidFootings) {
    if (footing.area >= 1 && footing.area <= counts.areas) page.rigidFootings.push_back(footing);
  }
}

// The settlement in time of a problem that asks for it, with what it asked.
void fillTime(const ProblemData& data, html::PageData& page) {
  if (!data.timeResults || !data.describedSoil) return;
  const TimeRequest& request = data.describedSoil->time;
  html::TimeView view;
  view.unit = request.unit == kYears ? "year" : "day";
  view.results = *data.timeResults;
  view.degrees = request.degrees;
  view.isochroneTimes = request.isochroneTimes;
  view.plates = data.describedSoil->plates;
  for (std::int32_t k = 1; k <= data.depthPointCount; ++k)
    view.depths.push_back(static_cast<double>(data.depthPoints[k]));
  page.time = std::move(view);
}

std::string stopMessage(const veldor_run& run) {
  std::string message =
      "status " + std::to_string(run.status) + " (" + veldor_status_text(run.status) + ")";
  if (run.error.message[0] != '\0') message += ":\n" + std::string(run.error.message);
  return message;
}

}  // namespace

html::PageData pageOfRun(const veldor_run& run, std::string_view inputText,
                         std::string sourceName) {
  const RecordCounts counts = recordCounts(*run.data);
  html::PageData page;
  page.sourceName = std::move(sourceName);
  fillProblem(run, counts, page);
  fillResults(run, counts, page);
  fillTime(*run.data, page);
  page.distortion = distortionOutcome(run);
  page.map = mapViewOf(run);
  contourField(run, inputText, page);
  return page;
}

std::int32_t analysedPage(std::string_view inputText, const std::string& sourceName,
                          html::PageData& page, std::string& error) {
  try {
    veldor_run run;
    std::istringstream input{std::string(inputText)};
    std::int32_t status = run.read(input);
    if (status == 0) status = run.analyse();
    if (status != 0) {
      error = stopMessage(run);
      return status;
    }
    page = pageOfRun(run, inputText, sourceName);
    return 0;
  } catch (const std::bad_alloc&) {
    error = "out of memory";
    return VELDOR_STATUS_INTERNAL_FAILURE;
  }
}

}  // namespace veldor::api
