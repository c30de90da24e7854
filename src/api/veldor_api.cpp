// The exported functions of the library interface: argument checks, the handle's lock, and
// no exception ever leaving the library.
#include "veldor/veldor_api.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "api/api_run.h"
#include "api/call_guard.h"
#include "api/data_checks.h"
#include "api/html_page.h"
#include "api/map_view.h"
#include "api/report_heading.h"
#include "api/result_records.h"
#include "api/results_csv.h"
#include "api/results_json.h"
#include "api/safe_file.h"
#include "api/stop_details.h"
#include "api/sublayer_states.h"
#include "status/status_table.h"

using veldor::api::copyOut;
using veldor::api::guarded;
using veldor::api::HandleLock;
using veldor::api::refusal;

namespace {

constexpr std::int32_t kInternalFailure = VELDOR_STATUS_INTERNAL_FAILURE;
constexpr veldor::files::LineEnds kPlatformLineEnds = veldor::files::LineEnds::kPlatform;
constexpr veldor::files::LineEnds kNewlineLineEnds = veldor::files::LineEnds::kNewline;

#define VELDOR_TEXT(x) #x
#define VELDOR_VERSION_TEXT(major, minor, patch) \
  VELDOR_TEXT(major) "." VELDOR_TEXT(minor) "." VELDOR_TEXT(patch)

std::string reportText(const veldor_run& run, const veldor_report_options* options) {
  return veldor::api::reportHeading(options) + veldor::api::joinedLines(run.report.lines());
}

// The stages a writer needs: anything read, or a completed analysis.
enum class Needs { kRead, kAnalysis };

// Writes the files that makeFiles gives for a handle in the stage it needs, never over the
// input it read nor over extraInput; keeps the error for veldor_write_error. destination is
// the path or folder the host gave, which must not be NULL.
template <typename MakeFiles>
std::int32_t writeFiles(const veldor_run* run, const char* destination, const char* extraInput,
                        MakeFiles makeFiles, Needs needs = Needs::kRead) {
  if (destination == nullptr) return VELDOR_STATUS_INVALID_ARGUMENT;
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    if (run->stage == VELDOR_STAGE_EMPTY ||
        (needs == Needs::kAnalysis && run->stage != VELDOR_STAGE_ANALYSED))
      return VELDOR_STATUS_OUT_OF_SEQUENCE;
    std::vector<std::filesystem::path> inputs{run->inputFile};
    if (extraInput != nullptr && *extraInput != '\0')
      inputs.push_back(veldor::api::pathFromUtf8(extraInput));
    run->writeError = veldor::api::writeFilesSafely(makeFiles(*run), inputs);
    return run->writeError.status;
  });
}

// Writes the one text that makeText gives under path in role.
template <typename MakeText>
std::int32_t writeText(const veldor_run* run, const char* path, const char* role,
                       veldor::files::LineEnds lineEnds, MakeText makeText,
                       const char* extraInput = nullptr, Needs needs = Needs::kRead) {
  return writeFiles(
      run, path, extraInput,
      [&](const veldor_run& r) {
        return std::vector<veldor::api::RequestedFile>{{role, path, makeText(r), lineEnds}};
      },
      needs);
}

template <typename MakeText>
size_t textOf(const veldor_run* run, char* buffer, size_t capacity, MakeText makeText) {
  return guarded<size_t>(0, [&]() -> size_t {
    const HandleLock lock(run);
    if (!lock.held()) return copyOut("", buffer, capacity);
    return copyOut(makeText(*run), buffer, capacity);
  });
}

// The records of a getter, copied under the handle's lock; 0 for a refused call.
template <typename Record, typename Count, typename MakeRecord>
std::int32_t records(const veldor_run* run, Record* out, std::int32_t capacity, Count count,
                     MakeRecord makeRecord) {
  return guarded<std::int32_t>(0, [&]() -> std::int32_t {
    const HandleLock lock(run);
    if (!lock.held()) return 0;
    const veldor::api::RecordCounts counts = veldor::api::recordCounts(*run->data);
    const auto [first, total] = count(*run, counts);
    return veldor::api::copyRecords(out, capacity, first, total,
                                    [&](std::int32_t i) { return makeRecord(*run->data, i); });
  });
}

struct Range {
  std::int32_t first;
  std::int32_t count;
};

bool pointInRange(const veldor::api::RecordCounts& counts, std::int32_t point) {
  return point >= 1 && point <= counts.points;
}

// The rigid footings of a completed analysis; none before it, nor after a stop or a change.
const std::vector<veldor::RigidFooting>& analysedFootings(const veldor_run& run) {
  static const std::vector<veldor::RigidFooting> none;
  return run.stage == VELDOR_STAGE_ANALYSED ? run.data->rigidFootings : none;
}

}  // namespace

extern "C" {

const char* veldor_version(void) {
  return VELDOR_VERSION_TEXT(VELDOR_VERSION_MAJOR, VELDOR_VERSION_MINOR, VELDOR_VERSION_PATCH);
}

const char* veldor_status_text(int32_t status) {
  // Every meaning is a literal: its view ends where the NUL-terminated literal ends.
  return veldor::status::meaningOf(status).data();
}

veldor_run* veldor_run_create(void) {
  return guarded<veldor_run*>(nullptr, [] { return new veldor_run(); });
}

void veldor_run_destroy(veldor_run* run) { delete run; }

int32_t veldor_set_trace(veldor_run* run, veldor_trace_fn trace, void* user) {
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    run->trace = trace;
    run->traceUser = user;
    return std::int32_t{0};
  });
}

int32_t veldor_set_progress(veldor_run* run, veldor_progress_fn progress, void* user) {
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    run->progress = progress;
    run->progressUser = user;
    return std::int32_t{0};
  });
}

int32_t veldor_set_threads(veldor_run* run, int32_t threads) {
  if (threads < 0) return VELDOR_STATUS_INVALID_ARGUMENT;
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    run->threads = threads;
    return std::int32_t{0};
  });
}

int32_t veldor_read_file(veldor_run* run, const char* path) {
  if (path == nullptr) return VELDOR_STATUS_INVALID_ARGUMENT;
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    run->inputFile = veldor::api::pathFromUtf8(path);
    run->inputText.clear();
    std::ifstream input;
    if (const veldor::files::FileError refused = veldor::api::openInputFile(path, input)) {
      run->failRead(veldor::api::errorInfoOf(refused));
      return run->status;
    }
    return run->read(input);
  });
}

int32_t veldor_read_text(veldor_run* run, const char* text, size_t length) {
  if (text == nullptr && length > 0) return VELDOR_STATUS_INVALID_ARGUMENT;
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    run->inputFile.clear();
    run->inputText.clear();
    std::istringstream input(std::string(text == nullptr ? "" : text, length));
    const std::int32_t status = run->read(input);
    // Kept for the grid runs of the HTML page, without a copy.
    run->inputText = std::move(input).str();
    return status;
  });
}

int32_t veldor_analyse(veldor_run* run) {
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    return run->analyse();
  });
}

int32_t veldor_error(const veldor_run* run, veldor_error_info* out) {
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    if (out != nullptr) *out = run->error;
    return run->error.status;
  });
}

int32_t veldor_get_summary(const veldor_run* run, veldor_summary* out) {
  if (out == nullptr) return VELDOR_STATUS_INVALID_ARGUMENT;
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    const veldor::ProblemData& data = *run->data;
    const veldor::api::RecordCounts counts = veldor::api::recordCounts(data);
    *out = veldor_summary{};
    out->stage = run->stage;
    out->status = run->status;
    out->unit_system = data.unitSystem;
    out->layers = counts.layers;
    out->curves = counts.curves;
    out->points = counts.points;
    out->areas = counts.areas;
    out->piles = counts.piles;
    out->pile_load_depth_mode = data.pileLoadDepthMode;
    out->sublayers = counts.sublayers;
    out->depth_points = counts.depthPoints;
    out->warnings = static_cast<std::int32_t>(run->warnings.size());
    veldor::api::copyText(out->title1, data.title[0].view());
    veldor::api::copyText(out->title2, data.title[1].view());
    return std::int32_t{0};
  });
}

int32_t veldor_get_units(const veldor_run* run, veldor_units* out) {
  if (out == nullptr) return VELDOR_STATUS_INVALID_ARGUMENT;
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    *out = veldor::api::unitsOf(run->data->unitSystem);
    return std::int32_t{0};
  });
}

int32_t veldor_get_layers(const veldor_run* run, veldor_layer* out, int32_t capacity) {
  return records(
      run, out, capacity,
      [](const veldor_run&, const auto& c) {
        return Range{1, c.layers};
      },
      veldor::api::layerRecord);
}

int32_t veldor_get_curves(const veldor_run* run, veldor_curve* out, int32_t capacity) {
  return records(
      run, out, capacity,
      [](const veldor_run&, const auto& c) {
        return Range{1, c.curves};
      },
      veldor::api::curveRecord);
}

int32_t veldor_get_curve_pairs(const veldor_run* run, int32_t curve, veldor_pair* out,
                               int32_t capacity) {
  return records(
      run, out, capacity,
      [curve](const veldor_run& r, const auto& c) {
        if (curve < 1 || curve > c.curves) return Range{1, 0};
        const std::int32_t pairs = r.data->curves[curve].pairCount;
        return Range{1, pairs >= 2 && pairs <= r.data->curves[curve].strain.last() ? pairs : 0};
      },
      [curve](const veldor::ProblemData& data, std::int32_t k) {
        return veldor_pair{data.curves[curve].strain[k], data.curves[curve].pressure[k]};
      });
}

int32_t veldor_get_areas(const veldor_run* run, veldor_load* out, int32_t capacity) {
  return records(
      run, out, capacity,
      [](const veldor_run&, const auto& c) {
        return Range{1, c.areas};
      },
      veldor::api::loadRecord);
}

int32_t veldor_get_piles(const veldor_run* run, veldor_load* out, int32_t capacity) {
  return records(
      run, out, capacity,
      [](const veldor_run&, const auto& c) {
        return Range{c.firstPile, c.piles};
      },
      veldor::api::loadRecord);
}

int32_t veldor_get_points(const veldor_run* run, veldor_point* out, int32_t capacity) {
  return records(
      run, out, capacity,
      [](const veldor_run&, const auto& c) {
        return Range{1, c.points};
      },
      veldor::api::pointRecord);
}

int32_t veldor_get_sublayers(const veldor_run* run, veldor_sublayer* out, int32_t capacity) {
  return records(
      run, out, capacity,
      [](const veldor_run&, const auto& c) {
        return Range{1, c.sublayers};
      },
      veldor::api::sublayerRecord);
}

int32_t veldor_get_depth_points(const veldor_run* run, float* out, int32_t capacity) {
  return records(
      run, out, capacity,
      [](const veldor_run&, const auto& c) {
        return Range{1, c.depthPoints};
      },
      [](const veldor::ProblemData& data, std::int32_t k) { return data.depthPoints[k]; });
}

int32_t veldor_get_stress_increase(const veldor_run* run, int32_t point, float* out,
                                   int32_t capacity) {
  return records(
      run, out, capacity,
      [point](const veldor_run&, const auto& c) {
        return Range{1, pointInRange(c, point) ? c.depthPoints : 0};
      },
      [point](const veldor::ProblemData& data, std::int32_t k) {
        const bool computed =
            point <= data.stressIncrease.lastRow() && k <= data.stressIncrease.lastColumn();
        return computed ? data.stressIncrease[point][k] : 0.0f;
      });
}

int32_t veldor_get_point_profile(const veldor_run* run, int32_t point, veldor_point_sublayer* out,
                                 int32_t capacity) {
  return records(
      run, out, capacity,
      [point](const veldor_run&, const auto& c) {
        return Range{1, pointInRange(c, point) ? c.sublayers : 0};
      },
      [point](const veldor::ProblemData& data, std::int32_t s) {
        return veldor::api::pointSublayerRecord(data, point, s);
      });
}

int32_t veldor_get_sublayer_states(const veldor_run* run, int32_t point, veldor_sublayer_state* out,
                                   int32_t capacity, size_t record_size) {
  return guarded<std::int32_t>(0, [&]() -> std::int32_t {
    const HandleLock lock(run);
    if (!lock.held() || run->stage != VELDOR_STAGE_ANALYSED) return 0;
    const std::vector<veldor_sublayer_state> states =
        veldor::api::sublayerStates(*run->data, point);
    const auto count = static_cast<std::int32_t>(states.size());
    if (out == nullptr) return count;
    const std::size_t filled = std::min(record_size, sizeof(veldor_sublayer_state));
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    for (std::int32_t i = 0; i < count && i < capacity; ++i)
      std::memcpy(bytes + static_cast<std::size_t>(i) * record_size,
                  &states[static_cast<std::size_t>(i)], filled);
    return count;
  });
}

int32_t veldor_get_warnings(const veldor_run* run, veldor_warning* out, int32_t capacity) {
  return guarded<std::int32_t>(0, [&]() -> std::int32_t {
    const HandleLock lock(run);
    if (!lock.held()) return 0;
    const auto count = static_cast<std::int32_t>(run->warnings.size());
    return veldor::api::copyRecords(out, capacity, 0, count,
                                    [&](std::int32_t i) { return run->warnings[i]; });
  });
}

int32_t veldor_get_rigid_footings(const veldor_run* run, veldor_rigid_footing* out,
                                  int32_t capacity) {
  return guarded<std::int32_t>(0, [&]() -> std::int32_t {
    const HandleLock lock(run);
    if (!lock.held()) return 0;
    const std::vector<veldor::RigidFooting>& footings = analysedFootings(*run);
    return veldor::api::copyRecords(
        out, capacity, 0, static_cast<std::int32_t>(footings.size()),
        [&](std::int32_t f) { return veldor::api::rigidFootingRecord(footings[f]); });
  });
}

int32_t veldor_get_contact_cells(const veldor_run* run, int32_t footing, veldor_contact_cell* out,
                                 int32_t capacity) {
  return guarded<std::int32_t>(0, [&]() -> std::int32_t {
    const HandleLock lock(run);
    if (!lock.held()) return 0;
    const std::vector<veldor::RigidFooting>& footings = analysedFootings(*run);
    if (footing < 1 || footing > static_cast<std::int32_t>(footings.size())) return 0;
    const std::vector<veldor::ContactCell>& cells = footings[footing - 1].cells;
    return veldor::api::copyRecords(
        out, capacity, 0, static_cast<std::int32_t>(cells.size()),
        [&](std::int32_t k) { return veldor::api::contactCellRecord(cells[k]); });
  });
}

int32_t veldor_get_findings(const veldor_run* run, veldor_finding* out, int32_t capacity) {
  return guarded<std::int32_t>(0, [&]() -> std::int32_t {
    const HandleLock lock(run);
    if (!lock.held() || !run->problemComplete) return 0;
    const std::vector<veldor_finding> findings = veldor::api::checkData(*run->data);
    const auto count = static_cast<std::int32_t>(findings.size());
    return veldor::api::copyRecords(out, capacity, 0, count,
                                    [&](std::int32_t i) { return findings[i]; });
  });
}

int32_t veldor_write_report(const veldor_run* run, const char* path,
                            const veldor_report_options* options) {
  return writeText(
      run, path, "REPORT FILE", kPlatformLineEnds,
      [options](const veldor_run& r) { return reportText(r, options); },
      options != nullptr ? options->input_file_name : nullptr);
}

int32_t veldor_write_plot(const veldor_run* run, const char* path) {
  return writeText(run, path, "PLOT FILE", kPlatformLineEnds,
                   [](const veldor_run& r) { return veldor::api::joinedLines(r.plot.lines()); });
}

int32_t veldor_write_messages(const veldor_run* run, const char* path) {
  return writeText(run, path, "MESSAGE FILE", kPlatformLineEnds,
                   [](const veldor_run& r) { return veldor::api::joinedLines(r.message.lines()); });
}

int32_t veldor_write_json(const veldor_run* run, const char* path) {
  return writeText(run, path, "JSON FILE", kNewlineLineEnds, veldor::api::resultsJson);
}

int32_t veldor_write_csv(const veldor_run* run, const char* directory) {
  if (directory == nullptr) return VELDOR_STATUS_INVALID_ARGUMENT;
  // A blank folder names no file: the tables' names are blank then, and refused.
  const std::string folder = directory;
  const bool separated = folder.ends_with('/') || folder.ends_with('\\');
  auto inFolder = [&](const char* table) {
    return folder.empty() ? folder : folder + (separated ? "" : "/") + table;
  };
  return writeFiles(run, directory, nullptr, [&](const veldor_run& r) {
    std::vector<veldor::api::RequestedFile> files{
        {"CSV FILE", inFolder("points.csv"), veldor::api::pointsCsv(r), kNewlineLineEnds},
        {"CSV FILE", inFolder("profiles.csv"), veldor::api::profilesCsv(r), kNewlineLineEnds},
        {"CSV FILE", inFolder("sublayers.csv"), veldor::api::sublayersCsv(r), kNewlineLineEnds},
        {"CSV FILE", inFolder("contact_pressures.csv"), veldor::api::contactPressuresCsv(r),
         kNewlineLineEnds},
        {"CSV FILE", inFolder("time_settlements.csv"), veldor::api::timeSettlementsCsv(r),
         kNewlineLineEnds}};
    // The map's table joins them only for a problem that asks for a map.
    if (r.problem.map)
      files.push_back({"CSV FILE", inFolder("map.csv"), veldor::api::mapCsv(r), kNewlineLineEnds});
    return files;
  });
}

int32_t veldor_write_html(const veldor_run* run, const char* path,
                          const veldor_report_options* options) {
  return writeText(
      run, path, "HTML FILE", kNewlineLineEnds,
      [options](const veldor_run& r) { return veldor::api::htmlPage(r, options); },
      options != nullptr ? options->input_file_name : nullptr, Needs::kAnalysis);
}

int32_t veldor_write_error(const veldor_run* run, veldor_error_info* out) {
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    if (out != nullptr) *out = veldor::api::errorInfoOf(run->writeError);
    return run->writeError.status;
  });
}

size_t veldor_report_text(const veldor_run* run, const veldor_report_options* options, char* buffer,
                          size_t capacity) {
  return textOf(run, buffer, capacity,
                [options](const veldor_run& r) { return reportText(r, options); });
}

size_t veldor_plot_text(const veldor_run* run, char* buffer, size_t capacity) {
  return textOf(run, buffer, capacity,
                [](const veldor_run& r) { return veldor::api::joinedLines(r.plot.lines()); });
}

size_t veldor_messages_text(const veldor_run* run, char* buffer, size_t capacity) {
  return textOf(run, buffer, capacity,
                [](const veldor_run& r) { return veldor::api::joinedLines(r.message.lines()); });
}

size_t veldor_json_text(const veldor_run* run, char* buffer, size_t capacity) {
  return textOf(run, buffer, capacity, veldor::api::resultsJson);
}

size_t veldor_html_text(const veldor_run* run, const veldor_report_options* options, char* buffer,
                        size_t capacity) {
  return textOf(run, buffer, capacity,
                [options](const veldor_run& r) { return veldor::api::htmlPage(r, options); });
}

size_t veldor_map_geojson_text(const veldor_run* run, char* buffer, size_t capacity) {
  return textOf(run, buffer, capacity, veldor::api::mapGeoJsonText);
}

size_t veldor_csv_text(const veldor_run* run, int32_t table, char* buffer, size_t capacity) {
  if (table == VELDOR_CSV_POINTS) return textOf(run, buffer, capacity, veldor::api::pointsCsv);
  if (table == VELDOR_CSV_PROFILES) return textOf(run, buffer, capacity, veldor::api::profilesCsv);
  if (table == VELDOR_CSV_SUBLAYERS)
    return textOf(run, buffer, capacity, veldor::api::sublayersCsv);
  if (table == VELDOR_CSV_CONTACT_PRESSURES)
    return textOf(run, buffer, capacity, veldor::api::contactPressuresCsv);
  if (table == VELDOR_CSV_TIME_SETTLEMENTS)
    return textOf(run, buffer, capacity, veldor::api::timeSettlementsCsv);
  if (table == VELDOR_CSV_MAP) return textOf(run, buffer, capacity, veldor::api::mapCsv);
  return copyOut("", buffer, capacity);
}

}  // extern "C"
