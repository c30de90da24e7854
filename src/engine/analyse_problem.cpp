#include "engine/analyse_problem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/drawn_load_step.h"
#include "engine/time_step.h"
#include "input/input_lines.h"
#include "input/problem_checks.h"
#include "input/problem_loader.h"
#include "input/problem_reader.h"
#include "input/record_reader.h"
#include "report/curve_table.h"
#include "report/input_tables.h"
#include "report/page_header.h"
#include "report/plot_file.h"
#include "report/read_trace_lines.h"
#include "report/result_tables.h"
#include "report/rigid_footing_lines.h"
#include "report/run_event_lines.h"
#include "report/stop_message.h"
#include "report/stress_step_lines.h"
#include "settlement/compressibility_curve.h"
#include "settlement/drawn_load_pressure.h"
#include "settlement/effective_stress_pass.h"
#include "settlement/finite_results.h"
#include "settlement/settlement_passes.h"
#include "settlement/soil_profile.h"
#include "stress/drawn_load_stress.h"
#include "stress/embankment_pieces.h"
#include "stress/stress_increase.h"
#include "veldor/veldor_api.h"

namespace veldor {

namespace {

// Shows the stop in the outputs and hands it on.
RunStop shown(RunStop stop, const ProblemData& data, const RunOutputs& outputs) {
  writeStop(stop, data, outputs);
  return stop;
}

RunStop readStop(Problem& given, ProblemData& data, std::istream& input,
                 const RunOutputs& outputs) {
  InputLines lines(input);
  RecordReader reader(lines);
  const ReadTraceLines trace(outputs.console);
  if (RunStop stop = readProblemThroughAreas(reader, data, given, trace)) return stop;
  if (RunStop stop = areaCheckStop(data)) return stop;
  if (RunStop stop = readPiles(reader, data, given, trace)) return stop;
  return buildSoilProfile(data);
}

// Writes later what `write` writes to the report and the plot file together; each output
// takes its own part.
void writeLaterToReportAndPlot(const RunOutputs& outputs,
                               const std::function<void(TextOutput&, TextOutput&)>& write) {
  struct Discarded final : TextOutput {
    void writeLine(std::string_view) override {}
  };
  outputs.report.writeLater([write](TextOutput& report) {
    Discarded plot;
    write(report, plot);
  });
  outputs.plot.writeLater([write](TextOutput& plot) {
    Discarded report;
    write(report, plot);
  });
}

RunStop analysisStop(ProblemData& data, const RunOutputs& outputs, bool stressKept) {
  // Only Table 3 can stop the run here; the tables that depend on nothing computed are
  // formatted when their lines are asked for, Table 3 too when it does not stop.
  outputs.report.writeLater([&data](TextOutput& report) { writeTables1And2(data, report); });
  if (curveTableStops(data)) {
    writeCurveTable(data, outputs.report);
    return zeroPressureStop(data);
  }
  outputs.report.writeLater([&data](TextOutput& report) { writeCurveTable(data, report); });
  writeLaterToReportAndPlot(outputs, [&data](TextOutput& report, TextOutput& plot) {
    writeTables4And5(data, report, plot);
  });

  // The step's lines depend on nothing computed: they are written while the helpers work.
  const auto stepLines = [&](const StressLoads& loads) {
    writeStressStepLines(data, loads, outputs.message);
  };
  if (stressKept) {
    // Nothing is computed: the lines wait until the message file is asked for.
    outputs.message.writeLater([&data, loads = takeStressLoads(data)](TextOutput& message) {
      writeStressStepLines(data, loads, message);
    });
  } else if (!computeStressIncrease(data, stepLines, outputs.observer)) {
    RunStop cancelled;
    cancelled.status = VELDOR_STATUS_CANCELLED;
    return cancelled;
  } else if (RunStop stop = addDrawnLoads(data)) {
    return stop;
  }

  if (data.pointCount > 0) {
    // Averaged also over kept stress increases: a point's start layer may have moved.
    if (data.sublayerCount > 0) computeAverageStressIncrease(data);
    if (RunStop stop = checkStressIncreasesFinite(data)) return stop;
    outputs.report.writeLater([&data](TextOutput& report) { writeTable6(data, report); });
    RunEventLines events(outputs);
    const RunStop settled = data.describedSoil ? computeEffectiveStressSettlements(data, events)
                                               : computeSettlements(data, events);
    if (settled) return settled;
    if (RunStop stop = analyseInTime(data, outputs.observer)) return stop;
  }
  writePointCountRecord(outputs.plot, data);
  if (data.pointCount > 0) {
    writeLaterToReportAndPlot(outputs, [&data](TextOutput& report, TextOutput& plot) {
      writeTable7(data, report, plot);
    });
  }
  outputs.report.writeLater([&data](TextOutput& report) { writeRigidFootingLines(data, report); });
  writePlotEnd(outputs.plot);
  writePageBreak(outputs.report);
  return {};
}

}  // namespace

RunStop readProblem(Problem& given, ProblemData& data, std::istream& input,
                    const RunOutputs& outputs) {
  return shown(readStop(given, data, input, outputs), data, outputs);
}

RunStop prepareProblem(const Problem& problem, ProblemData& data, const RunOutputs& outputs,
                       std::vector<Issue>& issues) {
  issues = checkProblem(problem);
  loadProblem(problem, data);
  // The issues come in the order of the input, so that the first stops the run where the
  // reader would stop on the same values; the area checks are written as one block. A curve
  // pressure of 0.0 stops the analysis itself, after the tables it writes first.
  std::erase_if(
      issues, [](const Issue& issue) { return issue.status == VELDOR_STATUS_ZERO_CURVE_PRESSURE; });
  if (!issues.empty()) return shown(stopOf(issues.front()), data, outputs);
  return shown(buildSoilProfile(data, kMostSublayers), data, outputs);
}

RunStop analyseReadProblem(ProblemData& data, const RunOutputs& outputs, bool stressKept) {
  return shown(analysisStop(data, outputs, stressKept), data, outputs);
}

std::int32_t analyseProblem(ProblemData& data, std::istream& input, const RunOutputs& outputs) {
  Problem given;
  if (const RunStop stop = readProblem(given, data, input, outputs)) return stop.status;
  return analyseReadProblem(data, outputs).status;
}

}  // namespace veldor
