/*
 * Builds the report heading as text from caller-given options, by filling a fresh RunControl with
 * the version label, preparer and input, report and plot file names. It then lets the engine's
 * heading writer produce lines into a buffer and joins them. Absent options or strings become
 * blanks.
 */
#include "api/report_heading.h"

#include "api/line_buffer.h"
#include "engine/library_state.h"
#include "engine/local_clock.h"
#include "engine/report_heading.h"

namespace veldor::api {

namespace {

std::string_view textOf(const char* text) { return text == nullptr ? "" : text; }

}  // namespace

std::string reportHeading(const veldor_report_options* options) {
  const veldor_report_options none{};
  const veldor_report_options& given = options != nullptr ? *options : none;
  RunControl control{};
  control.versionLabel.assign(textOf(given.version_label));
  control.preparedBy.assign(textOf(given.prepared_by));
  control.fileNames[static_cast<std::size_t>(FileRole::kInput)].assign(
      textOf(given.input_file_name));
  control.fileNames[static_cast<std::size_t>(FileRole::kReport)].assign(
      textOf(given.output_file_name));
  control.fileNames[static_cast<std::size_t>(FileRole::kPlot)].assign(textOf(given.plot_file_name));

  LineBuffer heading;
  PathPieces pieces{};
  const veldor_time& t = given.time;
  // The time is requested through a callback: a nonzero use_time takes the given fields, and any
  // other value reads the local clock.
  writeReportHeading(heading, control, pieces, [&given, &t] {
    return given.use_time != 0 ? LocalTime{t.year, t.month, t.day, t.hour, t.minute, t.second}
                               : readLocalClock();
  });
  return joinedLines(heading.lines());
}

}  // namespace veldor::api
