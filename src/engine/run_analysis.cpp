#include "engine/run_analysis.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/analyse_problem.h"
#include "engine/control_file.h"
#include "engine/file_setup.h"
#include "engine/internal_failure.h"
#include "engine/local_clock.h"
#include "engine/report_heading.h"
#include "engine/run_files.h"
#include "veldor/veldor.h"

namespace veldor {

namespace {

constexpr const char* kControlFileName = "names.dat";

std::int32_t readRunControl(RunControl& control, TextOutput& console) {
  std::error_code error;
  const auto fileStatus = std::filesystem::status(kControlFileName, error);
  if (!std::filesystem::exists(fileStatus)) {
    console.writeLine("FILE ERROR: THE CONTROL FILE names.dat IS NOT IN THE CURRENT DIRECTORY");
    return VELDOR_STATUS_FILES_NOT_SET_UP;
  }
  if (!std::filesystem::is_regular_file(fileStatus)) {
    console.writeLine("FILE ERROR: THE CONTROL FILE names.dat IS NOT A REGULAR FILE");
    return VELDOR_STATUS_FILES_NOT_SET_UP;
  }
  std::ifstream stream(kControlFileName, std::ios::in | std::ios::binary);
  if (!stream.is_open()) {
    console.writeLine("FILE ERROR: THE CONTROL FILE names.dat CANNOT BE OPENED");
    return VELDOR_STATUS_FILES_NOT_SET_UP;
  }
  switch (readControlFile(stream, control)) {
    case ControlFileOutcome::kComplete:
      return 0;
    case ControlFileOutcome::kDataErrors:
      console.writeLine("DATA ERRORS");
      return 0;
    case ControlFileOutcome::kEndsEarly:
      console.writeLine("FILE ERROR: THE CONTROL FILE names.dat ENDS BEFORE ITS TENTH LINE");
      return VELDOR_STATUS_FILES_NOT_SET_UP;
    case ControlFileOutcome::kNotPlainText:
      console.writeLine(
          "FILE ERROR: THE CONTROL FILE names.dat IS NOT PLAIN TEXT (UTF-16 OR BINARY); "
          "IT MUST BE WRITTEN AS ASCII OR UTF-8 TEXT");
      return VELDOR_STATUS_FILES_NOT_SET_UP;
    case ControlFileOutcome::kUnreadable:
      break;
  }
  console.writeLine("FILE ERROR: THE CONTROL FILE names.dat CANNOT BE READ");
  return VELDOR_STATUS_FILES_NOT_SET_UP;
}

}  // namespace

void setAnalysisClock(ClockReader clock) { libraryState().clock = clock; }

void setOutputOpener(FileOpener opener) { libraryState().outputOpener = opener; }

std::int32_t runRequest(std::int32_t requestCode) {
  if (requestCode != VELDOR_REQUEST_RUN) return VELDOR_STATUS_REQUEST_REFUSED;
  std::int32_t status = VELDOR_STATUS_COMPLETED;
  try {
    RunAnalysis(status);
  } catch (...) {
    // The run's files were closed as the failure left RunAnalysis.
    reportInternalFailure(std::current_exception());
    return VELDOR_STATUS_INTERNAL_FAILURE;
  }
  return status;
}

void RunAnalysis(std::int32_t& status) {
  LibraryState& state = libraryState();
  ConsoleOutput console;
  RunFiles files;
  files.opener = state.outputOpener;
  const RunOutputs outputs{files.report, files.plot, files.message, console};

  std::int32_t outcome = readRunControl(state.control, console);
  if (outcome == 0) outcome = openReportFile(state.control, files, console);
  if (outcome == 0) {
    writeReportHeading(files.report, state.control, state.pathPieces, [&state] {
      return state.clock != nullptr ? state.clock() : readLocalClock();
    });
    outcome = openDataFiles(state.control, files, console);
  }
  if (outcome == 0) {
    console.writeLine("          EXECUTION IN PROGRESS");
    console.writeLine("");
    ProblemData problem;
    outcome = analyseProblem(problem, files.input, outputs);
  }
  files.closeAll();
  if (outcome != VELDOR_STATUS_FILES_NOT_SET_UP) {
    if (const std::int32_t unwritten = checkOutputsWritten(files, console)) outcome = unwritten;
  }
  if (outcome != 0) status = outcome;
}

}  // namespace veldor
