#include "problem_run.h"

#include <algorithm>
#include <new>
#include <string>

#include "html/report_file.h"
#include "input_checks.h"
#include "problem_files.h"
#include "run_handle.h"
#include "run_summary.h"
#include "staged_outputs.h"

namespace {

extern "C" void forwardTrace(void* user, const char* line) {
  (*static_cast<const TraceSink*>(user))(line);
}

// The text of one output of the run.
std::string outputText(const veldor_run* run, const ProblemFiles& files, const OutputFile& output,
                       const RunnerOptions& options) {
  if (output.role == "report") {
    const std::string input = files.input.string();
    const std::string report = output.name.string();
    const std::string plot = outputFor(files, "plot")->name.string();
    veldor_report_options heading{};
    heading.version_label = options.versionLabel.c_str();
    heading.prepared_by = options.preparedBy.c_str();
    heading.input_file_name = input.c_str();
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
  if (output.role == "HTML") return veldor::html::reportPageText(run, files.input.string());
  const std::int32_t table = output.role == "points CSV" ? VELDOR_CSV_POINTS : VELDOR_CSV_PROFILES;
  return wholeText(run, [&](char* b, std::size_t c) { return veldor_csv_text(run, table, b, c); });
}

// Writes every output under a temporary name, then puts them all in place. Returns false with
// the failure lines when one cannot be written; the earlier files then stay as they were.
bool writeOutputs(const veldor_run* run, const ProblemFiles& files, const RunnerOptions& options,
                  RunReport& report, std::string& failures) {
  StagedOutputs staged;
  std::vector<std::string> written;
  for (const OutputFile& output : files.outputs) {
    const std::string text = outputText(run, files, output, options);
    // A read that could not even open its input has no report, and leaves the files alone.
    if (written.empty() && text.empty()) return true;
    std::string error;
    if (!staged.stage(output.target, text, error)) {
      failures += "veldor: the " + output.role + " file " + output.name.string() +
                  " cannot be written: " + error + "\n";
      return false;
    }
    std::string line = output.role + ":";
    line.resize(std::max<std::size_t>(line.size() + 1, 14), ' ');
    line += output.name.string();
    if (text.empty()) line += " (empty: the run stopped before writing to it)";
    written.push_back(line);
  }
  std::string error;
  if (!staged.commit(error)) {
    failures += "veldor: cannot put an output in place: " + error + "\n";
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
  ProblemFiles files = resolveProblemFiles(options, problemFile);
  const RunHandle run = createRunHandle();
  if (!run) throw std::bad_alloc();
  const std::vector<std::string> setupErrors = fileErrors(files);
  if (!setupErrors.empty()) {
    for (const std::string& error : setupErrors)
      outcome.failures += "veldor: FILE ERROR: " + error + "\n";
    outcome.status = report.status = VELDOR_STATUS_FILES_NOT_SET_UP;
    outcome.summary = summaryText(run.get(), report);
    return outcome;
  }
  if (!options.quiet) veldor_set_trace(run.get(), forwardTrace, const_cast<TraceSink*>(&trace));
  std::int32_t status = veldor_read_file(run.get(), files.input.string().c_str());
  if (status == VELDOR_STATUS_COMPLETED) {
    report.checks = checkProblem(run.get());
    status = veldor_analyse(run.get());
  }
  if (!writeOutputs(run.get(), files, options, report, outcome.failures))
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
