#include "problem_run.h"

#include <algorithm>
#include <new>
#include <string>

#include "input_checks.h"
#include "problem_convert.h"
#include "problem_files.h"
#include "run_handle.h"
#include "run_summary.h"
#include "staged_outputs.h"
#include "standard_input.h"

namespace {

extern "C" void forwardTrace(void* user, const char* line) {
  (*static_cast<const TraceSink*>(user))(line);
}

// The input of one run: its files and, for standard input, the text read.
struct RunInput {
  ProblemFiles files;
  std::string text;
  bool json = false;  // a JSON problem document
  // The input's name as the report's heading and the HTML page show it.
  std::string shownName() const { return files.fromStandardInput() ? "-" : files.input.string(); }
};

// Room for the HTML page of a problem of full capacity, whose page is about 2 MB.
constexpr std::size_t kPageCapacity = std::size_t{4} << 20;

// The text of one output of the run.
std::string outputText(const veldor_run* run, const RunInput& input, const OutputFile& output,
                       const RunnerOptions& options) {
  if (output.role == "report") {
    const std::string inputName = input.shownName();
    const std::string report = output.name.string();
    const OutputFile* plotFile = outputFor(input.files, "plot");
    const std::string plot = plotFile != nullptr ? plotFile->name.string() : "";
    veldor_report_options heading{};
    heading.version_label = options.versionLabel.c_str();
    heading.prepared_by = options.preparedBy.c_str();
    heading.input_file_name = inputName.c_str();
    heading.output_file_name = report.c_str();
    heading.plot_file_name = plot.c_str();
    return wholeText(run, [&](char* buffer, std::size_t capacity) {
      return veldor_report_text(run, &heading, buffer, capacity);
    });
  }
  if (output.role == "plot")
    return wholeText(run, [&](char* b, std::size_t c) { return veldor_plot_text(run, b, c); });
  if (output.role == "messages")
    return wholeText(run, [&](char* b, std::size_t c) { return veldor_messages_text(run, b, c); });
  if (output.role == "JSON")
    return wholeText(run, [&](char* b, std::size_t c) { return veldor_json_text(run, b, c); });
  if (output.role == "HTML") {
    const std::string inputName = input.shownName();
    veldor_report_options page{};
    page.input_file_name = inputName.c_str();
    // The page is made once: its grid runs cost as much as a part of the analysis.
    return wholeText(
        run, [&](char* b, std::size_t c) { return veldor_html_text(run, &page, b, c); },
        kPageCapacity);
  }
  if (output.role == "map GeoJSON") {
    // The bands are made once: a map's field may take a moment to contour.
    return wholeText(
        run, [&](char* b, std::size_t c) { return veldor_map_geojson_text(run, b, c); },
        kPageCapacity);
  }
  const std::int32_t table = output.role == "points CSV"             ? VELDOR_CSV_POINTS
                             : output.role == "profiles CSV"         ? VELDOR_CSV_PROFILES
                             : output.role == "sublayers CSV"        ? VELDOR_CSV_SUBLAYERS
                             : output.role == "time settlements CSV" ? VELDOR_CSV_TIME_SETTLEMENTS
                             : output.role == "map CSV"              ? VELDOR_CSV_MAP
                                                                     : VELDOR_CSV_CONTACT_PRESSURES;
  return wholeText(run, [&](char* b, std::size_t c) { return veldor_csv_text(run, table, b, c); });
}

// The classic files keep the platform's line ends, as the engine writes them; the others
// end their lines in '\n', as the library writes them.
veldor::files::LineEnds lineEndsOf(const OutputFile& output) {
  const bool classic =
      output.role == "report" || output.role == "plot" || output.role == "messages";
  return classic ? veldor::files::LineEnds::kPlatform : veldor::files::LineEnds::kNewline;
}

// Writes every output under a temporary name, then puts them all in place. Returns false with
// the failure lines when one cannot be written; the earlier files then stay as they were.
bool writeOutputs(const veldor_run* run, const RunInput& input, const RunnerOptions& options,
                  RunReport& report, std::string& failures) {
  StagedOutputs staged;
  std::vector<std::string> written;
  for (const OutputFile& output : input.files.outputs) {
    const std::string text = outputText(run, input, output, options);
    // A read that could not even open its input has no report, and leaves the files alone.
    if (written.empty() && text.empty()) return true;
    if (!staged.stage(fileRoleName(output.role), output.name, text, lineEndsOf(output))) {
      failures += "veldor: FILE ERROR: " + staged.error().message() + "\n";
      return false;
    }
    std::string line = output.role + ":";
    line.resize(std::max<std::size_t>(line.size() + 1, 14), ' ');
    line += output.name.string();
    if (text.empty()) line += " (empty: the run stopped before writing to it)";
    written.push_back(line);
  }
  if (!staged.commit()) {
    failures += "veldor: FILE ERROR: " + staged.error().message() + "\n";
    return false;
  }
  report.written = written;
  return true;
}

// What runProblem does; running out of memory is thrown as std::bad_alloc.
RunOutcome analyseAndWrite(const RunnerOptions& options, const std::string& problemFile,
                           const TraceSink& trace) {
  RunOutcome outcome;
  RunReport report;
  report.problem = problemFile;
  RunInput input{resolveProblemFiles(options, problemFile), {}};
  const RunHandle run = createRunHandle();
  if (!run) throw std::bad_alloc();
  const std::vector<std::string> setupErrors = fileErrors(input.files);
  if (!setupErrors.empty()) {
    for (const std::string& error : setupErrors)
      outcome.failures += "veldor: FILE ERROR: " + error + "\n";
    outcome.status = report.status = VELDOR_STATUS_FILES_NOT_SET_UP;
    outcome.summary = summaryText(run.get(), report);
    return outcome;
  }
  if (options.verbose) veldor_set_trace(run.get(), forwardTrace, const_cast<TraceSink*>(&trace));
  std::string unread;
  if (input.files.fromStandardInput() && !readStandardInput(input.text, unread)) {
    outcome.failures = "veldor: FILE ERROR: STANDARD INPUT " + unread + "\n";
    outcome.status = report.status = VELDOR_STATUS_FILES_NOT_SET_UP;
    outcome.summary = summaryText(run.get(), report);
    return outcome;
  }
  input.json = !input.files.fromStandardInput() && namesJsonProblem(problemFile);
  const std::string inputName = input.files.input.string();
  std::int32_t status =
      input.files.fromStandardInput()
          ? veldor_read_text(run.get(), input.text.data(), input.text.size())
          : (input.json ? veldor_read_problem_json_file(run.get(), inputName.c_str())
                        : veldor_read_file(run.get(), inputName.c_str()));
  if (status == VELDOR_STATUS_COMPLETED) {
    report.checks = checkProblem(run.get());
    status = veldor_analyse(run.get());
    if (status != VELDOR_STATUS_COMPLETED && input.json)
      report.places = stoppingValues(run.get(), status);
  }
  if (!writeOutputs(run.get(), input, options, report, outcome.failures))
    status = std::max(status, VELDOR_STATUS_OUTPUT_NOT_WRITTEN);
  outcome.status = report.status = status;
  outcome.summary = summaryText(run.get(), report);
  return outcome;
}

}  // namespace

RunOutcome runProblem(const RunnerOptions& options, const std::string& problemFile,
                      const TraceSink& trace) {
  try {
    return analyseAndWrite(options, problemFile, trace);
  } catch (const std::bad_alloc&) {
    // Every output staged so far has been removed; the earlier files stay as they were.
    RunOutcome outcome;
    outcome.status = VELDOR_STATUS_INTERNAL_FAILURE;
    outcome.failures = "veldor: " + problemFile + ": INTERNAL FAILURE: OUT OF MEMORY\n";
    outcome.summary = problemFile + ": status " + std::to_string(outcome.status) + ": " +
                      veldor_status_text(outcome.status) + "\n";
    return outcome;
  }
}
