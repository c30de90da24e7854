#include "engine/analyse_problem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "footing/rigid_footings.h"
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

// A drawn load as the stress step takes it.
PressedLoad pressedLoadOf(const DrawnLoad& load, const Problem& soil) {
  PressedLoad pressed{DrawnShape::kOutline, load.vertices, drawnLoadPressure(load, soil),
                      load.depth};
  switch (load.kind) {
    case kStripLoad:
      pressed.shape = DrawnShape::kStrip;
      pressed.width = load.width;
      pressed.pressureRise = load.pressureRise;
      break;
    case kEmbankmentLoad:
      pressed.shape = DrawnShape::kEmbankment;
      pressed.section =
          embankmentSectionOfSlopes(load.width, load.sideSlope, load.sideSlope, load.height);
      break;
    case kPointLoad:
      pressed.shape = DrawnShape::kPoint;
      pressed.pressure = load.force;
      break;
    case kLineLoad:
      pressed.shape = DrawnShape::kLine;
      pressed.pressure = load.force;
      break;
    default:
      break;
  }
  return pressed;
}

// An area as the double-precision stress step takes it: a circle's centre, a rectangle's
// corners (kept in `corners`) on its own axes turned to its slope.
PressedLoad pressedAreaOf(const LoadedArea& area, std::array<PlanVertex, 4>& corners) {
  const PlanVertex centre{area.x, area.y};
  if (area.shape == kCircle) {
    corners[0] = centre;
    return {DrawnShape::kCircle, std::span(corners).first(1), area.load, area.elevation,
            area.xLength};
  }
  const double slope = area.slope;
  const double cosine = 1.0 / std::sqrt(1.0 + slope * slope);
  const double sine = slope * cosine;
  const double hx = 0.5 * static_cast<double>(area.xLength);
  const double hy = 0.5 * static_cast<double>(area.yLength);
  const double signs[4][2] = {{-1.0, -1.0}, {1.0, -1.0}, {1.0, 1.0}, {-1.0, 1.0}};
  for (std::size_t c = 0; c < 4; ++c) {
    const double u = signs[c][0] * hx;
    const double v = signs[c][1] * hy;
    corners[c] = {centre.x + u * cosine - v * sine, centre.y + u * sine + v * cosine};
  }
  return {DrawnShape::kRectangle, corners,      area.load, area.elevation,
          area.xLength,           area.yLength, slope};
}

// A finite embankment's graded pieces (kept in `pieces`) as the stress step takes them.
void addEmbankmentPieces(const DrawnLoad& load, double crestPressure,
                         std::vector<GradedPiece>& pieces, std::vector<PressedLoad>& loads) {
  pieces = finiteEmbankmentPieces(load.vertices[0], load.vertices[1], load.width,
                                  load.sideSlope * load.height, crestPressure);
  for (const GradedPiece& piece : pieces) {
    PressedLoad pressed{DrawnShape::kGraded, piece.vertices, piece.pressure, load.depth};
    pressed.reference = piece.reference;
    pressed.gradient = piece.gradient;
    loads.push_back(pressed);
  }
}

// The drawn loads' stresses, the areas' under another method than Boussinesq's and the rigid
// footings' contact pressures, once found, join the single-precision stresses of the step.
RunStop addDrawnLoads(ProblemData& data) {
  const bool areas = data.stressMethod != kBoussinesq;
  if (data.drawnLoads.empty() && !areas && data.rigidAreas.empty()) return {};
  std::vector<PressedLoad> loads;
  std::vector<std::array<PlanVertex, 4>> corners(
      static_cast<std::size_t>(areas ? std::max(data.areaCount, 0) : 0));
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const auto number = static_cast<std::int32_t>(i + 1);
    if (std::ranges::find(data.rigidAreas, number) != data.rigidAreas.end()) continue;
    loads.push_back(pressedAreaOf(data.loads[number], corners[i]));
  }
  std::vector<std::vector<GradedPiece>> pieces(data.drawnLoads.size());
  for (std::size_t i = 0; i < data.drawnLoads.size(); ++i) {
    const DrawnLoad& load = data.drawnLoads[i];
    const PressedLoad pressed = pressedLoadOf(load, *data.describedSoil);
    if (load.kind == kEmbankmentLoad && load.finite == 1)
      addEmbankmentPieces(load, pressed.pressure, pieces[i], loads);
    else
      loads.push_back(pressed);
  }
  const StressMethod method{data.stressMethod, data.westergaardPoissonRatio};
  if (!data.rigidAreas.empty()) {
    if (RunStop stop = findRigidFootings(data, loads, method)) return stop;
    const std::vector<PressedLoad> contact = contactLoads(data, method);
    loads.insert(loads.end(), contact.begin(), contact.end());
  }
  addDrawnLoadStress(data, loads, method);
  return {};
}

RunStop analysisStop(ProblemData& data, const RunOutputs& outputs, bool stressKept) {
  // Only Table 3 can stop the run here; the tables that depend on nothing computed are
  // formatted when their lines are asked for.
  outputs.report.writeLater([&data](TextOutput& report) { writeTables1And2(data, report); });
  if (writeCurveTable(data, outputs.report)) return zeroPressureStop(data);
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
    // Kept stress increases were averaged and found finite by the analysis that made them.
    if (!stressKept) {
      if (data.sublayerCount > 0) computeAverageStressIncrease(data);
      if (RunStop stop = checkStressIncreasesFinite(data)) return stop;
    }
    outputs.report.writeLater([&data](TextOutput& report) { writeTable6(data, report); });
    RunEventLines events(outputs);
    const RunStop settled = data.describedSoil ? computeEffectiveStressSettlements(data, events)
                                               : computeSettlements(data, events);
    if (settled) return settled;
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
