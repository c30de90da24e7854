#include "engine/analyse_problem.h"

#include "input/input_lines.h"
#include "input/problem_checks.h"
#include "input/problem_loader.h"
#include "input/problem_reader.h"
#include "input/record_reader.h"
#include "input/soil_profile.h"
#include "report/data_error_message.h"
#include "report/input_tables.h"
#include "report/page_header.h"
#include "report/plot_file.h"
#include "report/result_tables.h"
#include "settlement/finite_results.h"
#include "settlement/settlement_passes.h"
#include "stress/progress_lines.h"
#include "stress/stress_increase.h"
#include "veldor/veldor_api.h"

namespace veldor {

std::int32_t readProblem(Problem& given, ProblemData& data, std::istream& input,
                         const RunOutputs& outputs, std::int64_t& linesRead) {
  InputLines lines(input);
  RecordReader reader(lines, outputs);
  std::int32_t status = readProblemThroughAreas(reader, data, given, outputs);
  if (status == 0 && (data.badShapeAreas.count > 0 || data.offBoundaryAreas.count > 0)) {
    writeDataCheckMessages(data, outputs);
    status = VELDOR_STATUS_AREA_CHECKS_FAILED;
  }
  if (status == 0) status = readPiles(reader, data, given, outputs);
  if (status == 0) status = buildSoilProfile(data, outputs);
  linesRead = lines.lineNumber();
  return status;
}

namespace {

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// A value of the model that stops the run, written as the reader writes a data error.
void writeIssue(const Issue& issue, const RunOutputs& outputs) {
  writeDataErrorMessage(outputs, upper(issue.item() + ", " + issue.field + ":"),
                        upper("found " + issue.value + ", which " + issue.message));
}

}  // namespace

std::int32_t prepareProblem(const Problem& problem, ProblemData& data, const RunOutputs& outputs,
                            std::vector<Issue>& issues) {
  issues = checkProblem(problem);
  loadProblem(problem, data);
  // The issues come in the order of the input, so that the first stops the run where the
  // reader would stop on the same values; the area checks are written as one block. A curve
  // pressure of 0.0 stops the analysis itself, after the tables it writes first.
  std::erase_if(
      issues, [](const Issue& issue) { return issue.status == VELDOR_STATUS_ZERO_CURVE_PRESSURE; });
  if (!issues.empty()) {
    const Issue& first = issues.front();
    if (first.status == VELDOR_STATUS_AREA_CHECKS_FAILED)
      writeDataCheckMessages(data, outputs);
    else
      writeIssue(first, outputs);
    return first.status;
  }
  return buildSoilProfile(data, outputs, kMostSublayers);
}

std::int32_t analyseReadProblem(ProblemData& data, const RunOutputs& outputs, bool stressKept) {
  if (writeTables1To3(data, outputs.report)) return VELDOR_STATUS_ZERO_CURVE_PRESSURE;
  writeTables4And5(data, outputs.report, outputs.plot);

  if (stressKept)
    writeStressStepLines(data, outputs.message);
  else if (!computeStressIncrease(data, outputs.message, outputs.observer))
    return VELDOR_STATUS_CANCELLED;

  if (data.pointCount > 0) {
    if (data.sublayerCount > 0) computeAverageStressIncrease(data);
    if (const std::int32_t status = checkStressIncreasesFinite(data, outputs)) return status;
    outputs.report.writeLater([&data](TextOutput& report) { writeTable6(data, report); });
    if (const std::int32_t status = computeSettlements(data, outputs)) return status;
  }
  writePointCountRecord(outputs.plot, data);
  if (data.pointCount > 0) {
    // Table 7 writes the report's table and the plot file's records together; each output
    // takes its own part.
    struct Discarded final : TextOutput {
      void writeLine(std::string_view) override {}
    };
    outputs.report.writeLater([&data](TextOutput& report) {
      Discarded plot;
      writeTable7(data, report, plot);
    });
    outputs.plot.writeLater([&data](TextOutput& plot) {
      Discarded report;
      writeTable7(data, report, plot);
    });
  }
  writePlotEnd(outputs.plot);
  writePageBreak(outputs.report);
  return 0;
}

std::int32_t analyseProblem(ProblemData& data, std::istream& input, const RunOutputs& outputs) {
  std::int64_t linesRead = 0;
  Problem given;
  if (const std::int32_t status = readProblem(given, data, input, outputs, linesRead))
    return status;
  return analyseReadProblem(data, outputs);
}

}  // namespace veldor
