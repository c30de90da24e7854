/*
 * Renders a handle's results as CSV texts: points, per-point sublayer profiles, sublayer states,
 * rigid-footing contact pressures, time settlements and map settlements. Each function first
 * builds a header whose column suffixes come from the problem's unit system, and always returns at
 * least that header. Rows are added only when the run's stage is analysed and the needed results
 * exist. Rows are built from the same record helpers the interface uses, with numbers in their
 * shortest text.
 */
#include "api/results_csv.h"

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "api/result_records.h"
#include "api/sublayer_states.h"
#include "input/map_layout.h"
#include "report/format/number_text.h"

namespace veldor::api {

namespace {

// A unit symbol as a column-name suffix: "kPa" gives "kpa".
std::string suffix(const char* unit) {
  // "kPa" gives "_kpa", and "kg/m3" gives "_kg/m3"; only letters change.
  std::string text = "_";
  for (const char* c = unit; *c != '\0'; ++c)
    text += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return text;
}

// A text as a CSV field: quoted, its quotes doubled, when it holds a comma, a quote or a line
// break.
std::string csvField(std::string_view text) {
  // For example, a "b",c becomes "a ""b"",c", while text with none of the listed characters is
  // returned as it is.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// An area's identifier without its trailing blanks.
std::string_view trimmedId(std::string_view id) {
  // An identifier of blanks only yields empty text, because npos + 1 wraps to 0.
  return id.substr(0, id.find_last_not_of(' ') + 1);
}

// A double in its shortest form; empty when it is no finite number (a degree with nothing to
// reach).
std::string finiteField(double value) {
  return std::isfinite(value) ? shortestDoubleText(value) : std::string();
}

}  // namespace

std::string pointsCsv(const veldor_run& run) {
  const ProblemData& data = *run.data;
  const veldor_units units = unitsOf(data.unitSystem);
  const std::string length = suffix(units.length);
  std::string text = "point_position,point_number,x" + length + ",y" + length +
                     ",total_settlement" + suffix(units.settlement) + "\n";
  // Before analysis, only the header line is returned.
  if (run.stage != VELDOR_STAGE_ANALYSED) return text;
  const RecordCounts counts = recordCounts(data);
  for (std::int32_t p = 1; p <= counts.points; ++p) {
    const veldor_point point = pointRecord(data, p);
    text += std::to_string(p) + "," + std::to_string(point.number) + "," + shortestText(point.x) +
            "," + shortestText(point.y) + "," + shortestText(point.total_settlement) + "\n";
  }
  return text;
}

std::string profilesCsv(const veldor_run& run) {
  const ProblemData& data = *run.data;
  const veldor_units units = unitsOf(data.unitSystem);
  std::string text = "point_position,point_number,sublayer,centre_depth" + suffix(units.length) +
                     ",average_stress_increase" + suffix(units.pressure) + ",settlement" +
                     suffix(units.settlement) + "\n";
  if (run.stage != VELDOR_STAGE_ANALYSED) return text;
  const RecordCounts counts = recordCounts(data);
  for (std::int32_t p = 1; p <= counts.points; ++p) {
    // The position counts from 1 within the clamped counts, and point_number is the number the
    // point was given.
    const std::string pointColumns =
        std::to_string(p) + "," + std::to_string(data.points[p].number);
    for (std::int32_t s = 1; s <= counts.sublayers; ++s) {
      const veldor_point_sublayer row = pointSublayerRecord(data, p, s);
      text += pointColumns + "," + std::to_string(s) + "," + shortestText(row.centre_depth) + "," +
              shortestText(row.average_stress_increase) + "," + shortestText(row.settlement) + "\n";
    }
  }
  return text;
}

std::string sublayersCsv(const veldor_run& run) {
  const ProblemData& data = *run.data;
  const veldor_units units = unitsOf(data.unitSystem);
  const std::string length = suffix(units.length);
  const std::string pressure = suffix(units.pressure);
  std::string text = "point_position,point_number,sublayer,centre_depth" + length + ",thickness" +
                     length + ",total_stress" + pressure + ",pore_pressure" + pressure +
                     ",effective_stress" + pressure + ",preconsolidation" + pressure +
                     ",stress_increase" + pressure + ",final_effective_stress" + pressure +
                     ",strain,settlement" + suffix(units.settlement) + ",branch\n";
  // Sublayer states also need the described soil, so without it the text is only the header.
  if (run.stage != VELDOR_STAGE_ANALYSED || !data.describedSoil) return text;
  const RecordCounts counts = recordCounts(data);
  for (std::int32_t p = 1; p <= counts.points; ++p) {
    const std::string pointColumns =
        std::to_string(p) + "," + std::to_string(data.points[p].number) + ",";
    for (const veldor_sublayer_state& state : sublayerStates(data, p)) {
      text += pointColumns + std::to_string(state.sublayer);
      for (const double value :
           {state.centre_depth, state.thickness, state.total_stress, state.pore_pressure,
            state.effective_stress, state.preconsolidation, state.stress_increase,
            state.final_effective_stress, state.strain, state.settlement}) {
        text += ',';
        text += shortestDoubleText(value);
      }
      text += ',';
      text += branchName(state.branch);
      text += '\n';
    }
  }
  return text;
}

std::string contactPressuresCsv(const veldor_run& run) {
  const ProblemData& data = *run.data;
  const veldor_units units = unitsOf(data.unitSystem);
  const std::string length = suffix(units.length);
  std::string text = "footing,area_position,area_id,cell,x" + length + ",y" + length +
                     ",cell_area" + length + "2,pressure" + suffix(units.pressure) + "\n";
  if (run.stage != VELDOR_STAGE_ANALYSED) return text;
  for (std::size_t f = 0; f < data.rigidFootings.size(); ++f) {
    const RigidFooting& footing = data.rigidFootings[f];
    // footing.area is the loaded area's index in the loads list, and it is written as
    // area_position.
    const veldor_load area = loadRecord(data, footing.area);
    const std::string footingColumns = std::to_string(f + 1) + "," + std::to_string(footing.area) +
                                       "," + csvField(trimmedId(area.id)) + ",";
    for (std::size_t k = 0; k < footing.cells.size(); ++k) {
      const veldor_contact_cell cell = contactCellRecord(footing.cells[k]);
      text += footingColumns + std::to_string(k + 1);
      for (const double value : {cell.x, cell.y, cell.area, cell.pressure}) {
        text += ',';
        text += shortestDoubleText(value);
      }
      text += '\n';
    }
  }
  return text;
}

std::string timeSettlementsCsv(const veldor_run& run) {
  const ProblemData& data = *run.data;
  const veldor_units units = unitsOf(data.unitSystem);
  // The time column is named for years only when the described soil's time unit is years;
  // otherwise it is named for days.
  const bool years = data.describedSoil && data.describedSoil->time.unit == kYears;
  const std::string settlement = suffix(units.settlement);
  std::string text = std::string("point_position,point_number,time_") + (years ? "years" : "days") +
                     ",settlement" + settlement + ",secondary" + settlement + ",degree\n";
  if (run.stage != VELDOR_STAGE_ANALYSED || !data.timeResults) return text;
  const TimeResults& results = *data.timeResults;
  for (std::size_t p = 0; p < results.points.size(); ++p) {
    const PointInTime& point = results.points[p];
    const auto position = static_cast<std::int32_t>(p + 1);
    const std::string pointColumns =
        std::to_string(position) + "," + std::to_string(data.points[position].number) + ",";
    for (std::size_t t = 0; t < results.times.size(); ++t) {
      text += pointColumns + shortestDoubleText(results.times[t]) + ",";
      // An infinite or NaN value leaves the field empty rather than writing it as a number.
      text += finiteField(point.settlement[t]) + ",";
      text += finiteField(point.secondary[t]) + ",";
      text += finiteField(point.degree[t]) + "\n";
    }
  }
  return text;
}

std::string mapCsv(const veldor_run& run) {
  const veldor_units units = unitsOf(run.problem.unitSystem);
  const std::string length = suffix(units.length);
  const std::optional<MapRequest>& map = run.problem.map;
  // Only a grid map gets the i and j columns.
  const bool grid = map && map->kind == kMapGrid;
  std::string text = "point,x" + length + ",y" + length + ",settlement" + suffix(units.settlement) +
                     (grid ? ",i,j\n" : "\n");
  if (run.stage != VELDOR_STAGE_ANALYSED || !map || run.mapSettlement.empty()) return text;
  const MapLayout layout(*map);
  // The reserve assumes about 64 bytes per row, which only sets the starting capacity.
  text.reserve(text.size() + static_cast<std::size_t>(layout.count()) * 64);
  for (std::int64_t k = 0; k < layout.count(); ++k) {
    const MapPosition position = layout.at(k);
    text += std::to_string(k + 1);
    for (const double value : {static_cast<double>(position.x), static_cast<double>(position.y),
                               run.mapSettlement[static_cast<std::size_t>(k)]}) {
      text += ',';
      text += shortestDoubleText(value);
    }
    if (grid) {
      text += ',';
      // The column and row come from k with countX positions per row: with countX 5, k = 7 gives i
      // = 3, j = 2.
      text += std::to_string(k % map->countX + 1);
      text += ',';
      text += std::to_string(k / map->countX + 1);
    }
    text += '\n';
  }
  return text;
}

}  // namespace veldor::api
