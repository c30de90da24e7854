#include "api/results_json.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "api/data_checks.h"
#include "api/distortion_outcome.h"
#include "api/distortion_results_json.h"
#include "api/map_results_json.h"
#include "api/result_records.h"
#include "api/sublayer_states.h"
#include "api/time_results_json.h"
#include "report/format/number_text.h"

namespace veldor::api {

namespace {

using json = nlohmann::ordered_json;

// A float as the JSON number of its shortest decimal form (the double nearest to that form
// prints back as the same digits); null for an infinity or NaN, which JSON cannot hold.
json number(float value) {
  if (!std::isfinite(value)) return nullptr;
  const std::string text = shortestText(value);
  double nearest = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), nearest);
  return nearest;
}

json numbers(const float* values, std::int32_t count) {
  json list = json::array();
  for (std::int32_t i = 0; i < count; ++i) list.push_back(number(values[i]));
  return list;
}

// Stored text up to its first NUL (text a run has not reached holds NULs).
std::string_view stored(std::string_view text) { return text.substr(0, text.find('\0')); }

// Stored text without its trailing blanks.
std::string_view trimmed(std::string_view text) {
  text = stored(text);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view stageName(std::int32_t stage) {
  switch (stage) {
    case VELDOR_STAGE_READ:
      return "read";
    case VELDOR_STAGE_STOPPED:
      return "stopped";
    case VELDOR_STAGE_ANALYSED:
      return "analysed";
    default:
      return "empty";
  }
}

std::string_view curveKindName(std::int32_t kind) {
  switch (kind) {
    case VELDOR_CURVE_TABULATED:
      return "tabulated";
    case VELDOR_CURVE_F_P_SLOPE:
      return "f_p_slope";
    default:
      return "f_log_p_slope";
  }
}

json unitsJson(std::int32_t unitSystem) {
  const veldor_units units = unitsOf(unitSystem);
  return {{"system", units.system},         {"name", units.name},       {"length", units.length},
          {"pressure", units.pressure},     {"density", units.density}, {"force", units.force},
          {"settlement", units.settlement}, {"strain", "fraction"}};
}

json errorJson(const veldor_error_info& error) {
  if (error.status == 0) return nullptr;
  return {{"status", error.status},
          {"status_text", veldor_status_text(error.status)},
          {"line", error.line},
          {"record_name", error.record_name},
          {"record_number", error.record_number},
          {"field_number", error.field_number},
          {"field_name", error.field_name},
          {"found", error.found},
          {"message", error.message}};
}

json problemJson(const ProblemData& data, const RecordCounts& counts) {
  json layers = json::array();
  for (std::int32_t j = 1; j <= counts.layers; ++j) {
    const veldor_layer layer = layerRecord(data, j);
    layers.push_back({{"number", layer.number},
                      {"depth_to_bottom", number(layer.depth_to_bottom)},
                      {"unit_weight", number(layer.unit_weight)},
                      {"curve_index", layer.curve_index},
                      {"thickness_factor", number(layer.thickness_factor)}});
  }
  json curves = json::array();
  for (std::int32_t c = 1; c <= counts.curves; ++c) {
    const veldor_curve curve = curveRecord(data, c);
    json pairs = json::array();
    if (curve.kind == VELDOR_CURVE_TABULATED) {
      const CompressibilityCurve& read = data.curves[c];
      for (std::int32_t k = 1; k <= std::min(read.pairCount, read.strain.last()); ++k)
        pairs.push_back(
            {{"strain", number(read.strain[k])}, {"pressure", number(read.pressure[k])}});
    }
    curves.push_back({{"number", curve.number},
                      {"title", trimmed(curve.title)},
                      {"kind", curveKindName(curve.kind)},
                      {"slope", number(curve.slope)},
                      {"pairs", pairs}});
  }
  json points = json::array();
  for (std::int32_t p = 1; p <= counts.points; ++p) {
    const veldor_point point = pointRecord(data, p);
    points.push_back({{"number", point.number},
                      {"x", number(point.x)},
                      {"y", number(point.y)},
                      {"start_layer", point.start_layer}});
  }
  json areas = json::array();
  for (std::int32_t i = 1; i <= counts.areas; ++i) {
    const veldor_load area = loadRecord(data, i);
    areas.push_back({{"id", stored(area.id)},
                     {"shape", area.shape},
                     {"x", number(area.x)},
                     {"y", number(area.y)},
                     {"x_length", number(area.x_length)},
                     {"y_length", number(area.y_length)},
                     {"slope", number(area.slope)},
                     {"load", number(area.load)},
                     {"elevation", number(area.elevation)}});
  }
  json piles = json::array();
  for (std::int32_t i = 0; i < counts.piles; ++i) {
    const veldor_load pile = loadRecord(data, counts.firstPile + i);
    piles.push_back({{"x", number(pile.x)},
                     {"y", number(pile.y)},
                     {"x_length", number(pile.x_length)},
                     {"y_length", number(pile.y_length)},
                     {"elevation", number(pile.elevation)},
                     {"top_depth", number(pile.pile_top_depth)},
                     {"tip_depth", number(pile.pile_tip_depth)},
                     {"load", number(pile.load)}});
  }
  return {{"title", {trimmed(data.title[0].view()), trimmed(data.title[1].view())}},
          {"unit_system", data.unitSystem},
          {"layers", layers},
          {"curves", curves},
          {"points", points},
          {"areas", areas},
          {"pile_load_depth_mode", data.pileLoadDepthMode},
          {"piles", piles}};
}

json profileJson(const ProblemData& data, const RecordCounts& counts) {
  json sublayers = json::array();
  for (std::int32_t s = 1; s <= counts.sublayers; ++s) {
    const veldor_sublayer sublayer = sublayerRecord(data, s);
    sublayers.push_back({{"number", sublayer.number},
                         {"layer", sublayer.layer},
                         {"curve_index", sublayer.curve_index},
                         {"depth_to_top", number(sublayer.depth_to_top)},
                         {"centre_depth", number(sublayer.centre_depth)},
                         {"depth_to_bottom", number(sublayer.depth_to_bottom)},
                         {"thickness", number(sublayer.thickness)},
                         {"unit_weight", number(sublayer.unit_weight)},
                         {"thickness_factor", number(sublayer.thickness_factor)},
                         {"overburden", number(sublayer.overburden)},
                         {"initial_strain", number(sublayer.initial_strain)}});
  }
  return {{"sublayers", sublayers},
          {"depth_points", numbers(data.depthPoints.fromFirst(), counts.depthPoints)}};
}

// The sublayers of a point of a described soil, in double precision, with their branch names.
json sublayerStatesJson(const ProblemData& data, std::int32_t point) {
  json states = json::array();
  for (const veldor_sublayer_state& state : sublayerStates(data, point)) {
    states.push_back({{"sublayer", state.sublayer},
                      {"branch", branchName(state.branch)},
                      {"centre_depth", state.centre_depth},
                      {"thickness", state.thickness},
                      {"total_stress", state.total_stress},
                      {"pore_pressure", state.pore_pressure},
                      {"effective_stress", state.effective_stress},
                      {"preconsolidation", state.preconsolidation},
                      {"stress_increase", state.stress_increase},
                      {"final_effective_stress", state.final_effective_stress},
                      {"strain", state.strain},
                      {"settlement", state.settlement}});
  }
  return states;
}

std::string_view warningKindName(std::int32_t kind) {
  switch (kind) {
    case VELDOR_WARNING_BELOW_RANGE:
      return "below_range";
    case VELDOR_WARNING_ABOVE_RANGE:
      return "above_range";
    case VELDOR_WARNING_PRECONSOLIDATION_BELOW_OVERBURDEN:
      return "preconsolidation_below_overburden";
    default:
      return "no_effective_stress";
  }
}

// The rigid footings of the analysis, in double precision, each with its contact cells.
json rigidFootingsJson(const ProblemData& data) {
  json footings = json::array();
  for (const RigidFooting& footing : data.rigidFootings) {
    const veldor_rigid_footing record = rigidFootingRecord(footing);
    json cells = json::array();
    for (const ContactCell& read : footing.cells) {
      const veldor_contact_cell cell = contactCellRecord(read);
      cells.push_back(
          {{"x", cell.x}, {"y", cell.y}, {"area", cell.area}, {"pressure", cell.pressure}});
    }
    footings.push_back({{"area", record.area},
                        {"id", trimmed(loadRecord(data, record.area).id)},
                        {"settlement", record.settlement},
                        {"tilt_x", record.tilt_x},
                        {"tilt_y", record.tilt_y},
                        {"misfit", record.misfit},
                        {"iterations", record.iterations},
                        {"cells_per_row", record.cells_per_row},
                        {"cells", cells}});
  }
  return footings;
}

json resultsOf(const veldor_run& run, const RecordCounts& counts) {
  const ProblemData& data = *run.data;
  json points = json::array();
  for (std::int32_t p = 1; p <= counts.points; ++p) {
    const veldor_point point = pointRecord(data, p);
    points.push_back(
        {{"position", p},
         {"number", point.number},
         {"x", number(point.x)},
         {"y", number(point.y)},
         {"start_sublayer", point.start_sublayer},
         {"total_settlement", number(point.total_settlement)},
         {"average_stress_increase", numbers(&data.averageStressIncrease[p][1], counts.sublayers)},
         {"sublayer_settlement", numbers(&data.sublayerSettlement[p][1], counts.sublayers)},
         {"stress_increase", numbers(&data.stressIncrease[p][1], counts.depthPoints)}});
    if (data.describedSoil) points.back()["sublayer_states"] = sublayerStatesJson(data, p);
  }
  json warnings = json::array();
  for (const veldor_warning& warning : run.warnings) {
    warnings.push_back({{"point", warning.point},
                        {"sublayer", warning.sublayer},
                        {"curve_index", warning.curve_index},
                        {"kind", warningKindName(warning.kind)},
                        {"final_pressure", number(warning.final_pressure)},
                        {"limit", number(warning.limit)}});
  }
  json results = {{"points", points}, {"warnings", warnings}};
  if (!data.rigidFootings.empty()) results["rigid_footings"] = rigidFootingsJson(data);
  if (data.timeResults) results["time"] = timeResultsJson(data);
  if (const auto distortion = distortionOutcome(run))
    results["distortion"] = distortionResultsJson(*distortion);
  if (run.problem.map) results["map"] = mapResultsJson(run);
  return results;
}

// The checks of the data, once a read has taken in the whole problem; none before.
json findingsJson(const veldor_run& run) {
  json findings = json::array();
  if (!run.problemComplete) return findings;
  for (const veldor_finding& finding : checkData(*run.data)) {
    findings.push_back({{"item", finding.item},
                        {"field", finding.field},
                        {"value", finding.value},
                        {"message", finding.message}});
  }
  return findings;
}

}  // namespace

std::string resultsJson(const veldor_run& run) {
  const ProblemData& data = *run.data;
  const RecordCounts counts = recordCounts(data);
  const bool read = run.stage != VELDOR_STAGE_EMPTY;
  const bool profiled = counts.depthPoints > 0;
  json document = {
      {"format", kResultsFormatName},
      {"format_version", kResultsFormatVersion},
      {"engine_version", veldor_version()},
      {"stage", stageName(run.stage)},
      {"status", run.status},
      {"status_text", veldor_status_text(run.status)},
      {"error", errorJson(run.error)},
      {"units", read ? unitsJson(data.unitSystem) : json(nullptr)},
      {"problem", read ? problemJson(data, counts) : json(nullptr)},
      {"profile", profiled ? profileJson(data, counts) : json(nullptr)},
      {"results", run.stage == VELDOR_STAGE_ANALYSED ? resultsOf(run, counts) : json(nullptr)},
      {"findings", findingsJson(run)}};
  return document.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace veldor::api
