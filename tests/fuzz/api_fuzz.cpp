// libFuzzer target over the library interface: each input is the text of an input data file,
// read into a handle, analysed, and then asked for everything the interface gives: every
// getter, every text and every writer (into a private folder). The answers must agree with
// one another and with the status of the run.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "veldor/veldor_api.h"

namespace {

namespace fs = std::filesystem;

void fail(const char* what, std::int64_t value) {
  std::fprintf(stderr, "veldor api fuzz: %s (%lld)\n", what, static_cast<long long>(value));
  std::abort();
}

void check(bool holds, const char* what, std::int64_t value = 0) {
  if (!holds) fail(what, value);
}

bool knownStatus(std::int32_t status) {
  return std::string_view(veldor_status_text(status)) != "unknown status";
}

std::string readFile(const fs::path& name) {
  std::ifstream stream(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Every record of an array getter, checked against the count it announces and against a
// call with room for a single record, which must say the same count and write one record.
template <typename Record, typename Get>
std::vector<Record> allRecords(Get get, const char* what) {
  const std::int32_t count = get(nullptr, 0);
  check(count >= 0, what, count);
  std::vector<Record> records(static_cast<std::size_t>(count));
  check(get(records.data(), count) == count, what, count);
  if (count > 1) {
    std::vector<Record> one(1);
    check(get(one.data(), 1) == count, what, count);
    check(std::memcmp(&one[0], &records[0], sizeof(Record)) == 0, what, count);
  }
  return records;
}

// The whole text of a text getter, checked against a call with a short buffer, which must
// say the same length and end its copy with a NUL.
template <typename Get>
std::string wholeText(Get get, const char* what) {
  const std::size_t length = get(nullptr, 0);
  std::string text(length + 1, '\x7f');
  check(get(text.data(), text.size()) == length, what, static_cast<std::int64_t>(length));
  check(text[length] == '\0', what, static_cast<std::int64_t>(length));
  text.resize(length);
  char shortBuffer[4] = {'x', 'x', 'x', 'x'};
  check(get(shortBuffer, sizeof shortBuffer) == length, what, static_cast<std::int64_t>(length));
  check(shortBuffer[std::min<std::size_t>(length, 3)] == '\0', what,
        static_cast<std::int64_t>(length));
  return text;
}

void checkResults(const veldor_run* run, const veldor_summary& summary) {
  const bool analysed = summary.stage == VELDOR_STAGE_ANALYSED;
  const auto layers = allRecords<veldor_layer>(
      [&](veldor_layer* out, std::int32_t n) { return veldor_get_layers(run, out, n); }, "layers");
  check(static_cast<std::int32_t>(layers.size()) == summary.layers, "layer count", summary.layers);
  const auto curves = allRecords<veldor_curve>(
      [&](veldor_curve* out, std::int32_t n) { return veldor_get_curves(run, out, n); }, "curves");
  check(static_cast<std::int32_t>(curves.size()) == summary.curves, "curve count", summary.curves);
  for (std::int32_t c = 1; c <= summary.curves; ++c) {
    const auto pairs = allRecords<veldor_pair>(
        [&](veldor_pair* out, std::int32_t n) { return veldor_get_curve_pairs(run, c, out, n); },
        "curve pairs");
    const veldor_curve& curve = curves[static_cast<std::size_t>(c - 1)];
    if (curve.kind == VELDOR_CURVE_TABULATED) {
      check(pairs.size() <= 48, "more than 48 pairs", static_cast<std::int64_t>(pairs.size()));
    } else {
      check(pairs.empty(), "pairs of a slope curve", c);
    }
  }
  check(veldor_get_curve_pairs(run, summary.curves + 1, nullptr, 0) == 0, "pairs past the end");
  const auto areas = allRecords<veldor_load>(
      [&](veldor_load* out, std::int32_t n) { return veldor_get_areas(run, out, n); }, "areas");
  check(static_cast<std::int32_t>(areas.size()) == summary.areas, "area count", summary.areas);
  const auto piles = allRecords<veldor_load>(
      [&](veldor_load* out, std::int32_t n) { return veldor_get_piles(run, out, n); }, "piles");
  check(static_cast<std::int32_t>(piles.size()) == summary.piles, "pile count", summary.piles);
  const auto points = allRecords<veldor_point>(
      [&](veldor_point* out, std::int32_t n) { return veldor_get_points(run, out, n); }, "points");
  check(static_cast<std::int32_t>(points.size()) == summary.points, "point count", summary.points);
  const auto sublayers = allRecords<veldor_sublayer>(
      [&](veldor_sublayer* out, std::int32_t n) { return veldor_get_sublayers(run, out, n); },
      "sublayers");
  check(static_cast<std::int32_t>(sublayers.size()) == summary.sublayers, "sublayer count",
        summary.sublayers);
  const auto depths = allRecords<float>(
      [&](float* out, std::int32_t n) { return veldor_get_depth_points(run, out, n); }, "depths");
  check(static_cast<std::int32_t>(depths.size()) == summary.depth_points, "depth-point count",
        summary.depth_points);
  if (summary.sublayers > 0) {
    check(summary.depth_points == 2 * summary.sublayers + 1, "depth points against sublayers",
          summary.depth_points);
  }
  for (std::int32_t p = 0; p <= summary.points + 1; ++p) {
    const bool named = p >= 1 && p <= summary.points;
    const auto stress = allRecords<float>(
        [&](float* out, std::int32_t n) { return veldor_get_stress_increase(run, p, out, n); },
        "stress increase");
    check(static_cast<std::int32_t>(stress.size()) == (named ? summary.depth_points : 0),
          "stress-increase count", p);
    const auto profile = allRecords<veldor_point_sublayer>(
        [&](veldor_point_sublayer* out, std::int32_t n) {
          return veldor_get_point_profile(run, p, out, n);
        },
        "point profile");
    check(static_cast<std::int32_t>(profile.size()) == (named ? summary.sublayers : 0),
          "profile count", p);
  }
  const auto warnings = allRecords<veldor_warning>(
      [&](veldor_warning* out, std::int32_t n) { return veldor_get_warnings(run, out, n); },
      "warnings");
  check(static_cast<std::int32_t>(warnings.size()) == summary.warnings, "warning count",
        summary.warnings);
  for (const veldor_warning& w : warnings) {
    check(analysed || summary.status != 0, "a warning before the analysis", w.point);
    check(w.point >= 1 && w.point <= summary.points, "a warning's point", w.point);
    check(w.sublayer >= 1 && w.sublayer <= summary.sublayers, "a warning's sublayer", w.sublayer);
    check(w.kind == VELDOR_WARNING_ABOVE_RANGE || w.kind == VELDOR_WARNING_BELOW_RANGE,
          "a warning's kind", w.kind);
  }
}

// The private folder of this process, where the writers write.
fs::path writeFolder;

// Every writer against its text getter: the same bytes, no temporary file left behind.
void checkWriters(const veldor_run* run, const veldor_summary& summary) {
  veldor_report_options options{};
  options.version_label = "fuzz";
  options.prepared_by = "Fuzzer";
  options.input_file_name = "in.dat";
  options.output_file_name = "out.txt";
  options.plot_file_name = "plot.plt";
  options.use_time = 1;
  options.time = {2026, 1, 2, 3, 4, 5};
  const std::string report = wholeText(
      [&](char* b, std::size_t c) { return veldor_report_text(run, &options, b, c); }, "report");
  const std::string plot =
      wholeText([&](char* b, std::size_t c) { return veldor_plot_text(run, b, c); }, "plot");
  const std::string messages = wholeText(
      [&](char* b, std::size_t c) { return veldor_messages_text(run, b, c); }, "messages");
  const std::string json =
      wholeText([&](char* b, std::size_t c) { return veldor_json_text(run, b, c); }, "JSON");
  const std::string pointsCsv = wholeText(
      [&](char* b, std::size_t c) { return veldor_csv_text(run, VELDOR_CSV_POINTS, b, c); },
      "points CSV");
  const std::string profilesCsv = wholeText(
      [&](char* b, std::size_t c) { return veldor_csv_text(run, VELDOR_CSV_PROFILES, b, c); },
      "profiles CSV");
  const std::string sublayersCsv = wholeText(
      [&](char* b, std::size_t c) { return veldor_csv_text(run, VELDOR_CSV_SUBLAYERS, b, c); },
      "sublayers CSV");
  const std::string contactPressuresCsv = wholeText(
      [&](char* b, std::size_t c) {
        return veldor_csv_text(run, VELDOR_CSV_CONTACT_PRESSURES, b, c);
      },
      "contact pressures CSV");
  const std::string timeSettlementsCsv = wholeText(
      [&](char* b, std::size_t c) {
        return veldor_csv_text(run, VELDOR_CSV_TIME_SETTLEMENTS, b, c);
      },
      "time settlements CSV");
  check(veldor_csv_text(run, 0, nullptr, 0) == 0, "a CSV table that does not exist");
  if (summary.stage == VELDOR_STAGE_ANALYSED) {
    check(endsWith(report, "\n\f\n"), "a completed report lacks its form-feed line");
    check(endsWith(plot, "\nEND\n"), "a completed plot lacks END");
  }

  const bool anythingRead = summary.stage != VELDOR_STAGE_EMPTY;
  const auto wrote = [&](std::int32_t status, const char* file, const std::string& text) {
    check(knownStatus(status), "a writer's status", status);
    if (!anythingRead) {
      check(status == VELDOR_STATUS_OUT_OF_SEQUENCE, "writing before a read", status);
      return;
    }
    check(status == VELDOR_STATUS_COMPLETED, "a writer failed", status);
    check(readFile(writeFolder / file) == text, "a file differs from its text getter's");
  };
  const auto at = [](const char* file) { return (writeFolder / file).string(); };
  wrote(veldor_write_report(run, at("out.txt").c_str(), &options), "out.txt", report);
  wrote(veldor_write_plot(run, at("plot.plt").c_str()), "plot.plt", plot);
  wrote(veldor_write_messages(run, at("msg.txt").c_str()), "msg.txt", messages);
  wrote(veldor_write_json(run, at("results.json").c_str()), "results.json", json);
  const std::int32_t csv = veldor_write_csv(run, writeFolder.string().c_str());
  wrote(csv, "points.csv", pointsCsv);
  if (csv == VELDOR_STATUS_COMPLETED) {
    wrote(csv, "profiles.csv", profilesCsv);
    wrote(csv, "sublayers.csv", sublayersCsv);
    wrote(csv, "contact_pressures.csv", contactPressuresCsv);
    wrote(csv, "time_settlements.csv", timeSettlementsCsv);
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(writeFolder)) {
    check(entry.path().extension() != ".part" && entry.path().extension() != ".tmp",
          "a temporary file left behind");
  }
  check(veldor_write_plot(run, nullptr) == VELDOR_STATUS_INVALID_ARGUMENT, "a NULL path");
}

extern "C" void checkTrace(void*, const char* line) { check(line != nullptr, "a NULL trace line"); }

// Cancels at the first report of progress when asked to.
extern "C" std::int32_t progressOf(void* cancel, std::int32_t done, std::int32_t total) {
  check(done >= 0 && done <= total, "progress beyond its total", done);
  return *static_cast<bool*>(cancel) ? 1 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  writeFolder = fs::temp_directory_path() / ("veldor-api-fuzz-" + std::to_string(getpid()));
  fs::create_directories(writeFolder);
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(writeFolder, ignored);
  });
  // A handle that has read nothing: no records, and nothing to write.
  veldor_run* empty = veldor_run_create();
  veldor_summary summary{};
  check(veldor_get_summary(empty, &summary) == 0, "the summary of an empty handle");
  check(veldor_analyse(empty) == VELDOR_STATUS_OUT_OF_SEQUENCE, "analysing before a read");
  checkResults(empty, summary);
  checkWriters(empty, summary);
  veldor_run_destroy(empty);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  veldor_run* run = veldor_run_create();
  check(run != nullptr, "no handle");
  // One input in five is cancelled at its first progress report.
  bool cancel = size % 5 == 0;
  veldor_set_trace(run, checkTrace, nullptr);
  veldor_set_progress(run, progressOf, &cancel);

  const std::int32_t read = veldor_read_text(run, reinterpret_cast<const char*>(data), size);
  switch (read) {
    case VELDOR_STATUS_COMPLETED:
    case VELDOR_STATUS_TOO_MANY_CURVE_POINTS:
    case VELDOR_STATUS_AREA_CHECKS_FAILED:
    case VELDOR_STATUS_UNREADABLE_INPUT:
    case VELDOR_STATUS_INPUT_OUT_OF_RANGE:
      break;
    default:
      fail("a status that reading text may not give", read);
  }
  std::int32_t status = read;
  if (read == VELDOR_STATUS_COMPLETED) {
    status = veldor_analyse(run);
    check(status == VELDOR_STATUS_COMPLETED || status == VELDOR_STATUS_ZERO_CURVE_PRESSURE ||
              status == VELDOR_STATUS_INPUT_OUT_OF_RANGE || status == VELDOR_STATUS_CANCELLED,
          "a status that analysing may not give", status);
    check(veldor_analyse(run) == VELDOR_STATUS_OUT_OF_SEQUENCE, "analysing twice");
  } else {
    check(veldor_analyse(run) == VELDOR_STATUS_OUT_OF_SEQUENCE, "analysing a stopped read");
  }

  veldor_error_info error{};
  check(veldor_error(run, &error) == status, "veldor_error against the run's status", status);
  check(error.status == status, "the error record's status", error.status);
  check(std::memchr(error.message, '\0', sizeof error.message) != nullptr, "an unended message");
  check(status == 0 || error.message[0] != '\0', "a stop without its message", status);
  veldor_summary summary{};
  check(veldor_get_summary(run, &summary) == 0, "the summary");
  check(summary.status == status, "the summary's status", summary.status);
  check(summary.stage == (status == 0 ? VELDOR_STAGE_ANALYSED : VELDOR_STAGE_STOPPED),
        "the stage against the status", summary.stage);
  veldor_units units{};
  check(veldor_get_units(run, &units) == 0, "the units");

  checkResults(run, summary);
  checkWriters(run, summary);
  veldor_run_destroy(run);
  return 0;
}
