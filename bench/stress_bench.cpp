// The stress step and the whole run of full-capacity problems (250 loads, 250 settlement
// points, 775 sublayers: 97 million depth-point evaluations), each by the plain scalar loop
// and by the engine's lanes and threads. Run by hand, not a CTest test:
//   stress_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "full_capacity_input.h"
#include "input/input_lines.h"
#include "input/problem_reader.h"
#include "model/capacities.h"
#include "model/problem_data.h"
#include "platform_math_baseline.h"
#include "report/format/file_output.h"
#include "report/format/text_output.h"
#include "report/input_tables.h"
#include "report/page_header.h"
#include "report/plot_file.h"
#include "report/read_trace_lines.h"
#include "report/result_tables.h"
#include "report/run_event_lines.h"
#include "report/stress_step_lines.h"
#include "settlement/settlement_passes.h"
#include "settlement/soil_profile.h"
#include "stress/influence_factors.h"
#include "stress/instruction_sets.h"
#include "stress/straightforward_stress.h"
#include "stress/stress_increase.h"
#include "veldor/veldor.h"

namespace {

using veldor::bench::fullCapacityInput;
using veldor::bench::Mix;

using veldor::ProblemData;

class DiscardedOutput final : public veldor::TextOutput {
 public:
  void writeLine(std::string_view) override {}
};

std::filesystem::path benchDirectory() {
  const auto directory = std::filesystem::temp_directory_path() / "veldor-stress-bench";
  std::filesystem::create_directories(directory);
  return directory;
}

std::filesystem::path writeInput(Mix mix, const std::string& name) {
  const auto path = benchDirectory() / name;
  std::ofstream(path, std::ios::binary) << fullCapacityInput(mix);
  return path;
}

// kNone leaves the stress step out, to time the rest of the run. kPlatformMath is the
// straightforward loop with the C library's atan, sin and atan2: the speed baseline of a plain
// scalar build, whose results may differ in the last bits.
enum class Path { kPlatformMath, kStraightforward, kOneThread, kEveryThread, kNone };

std::int64_t computeStress(ProblemData& data, veldor::TextOutput& messages, Path path) {
  if (path == Path::kNone) return 0;
  const veldor::WhileHelpersWork stepLines = [&](const veldor::StressLoads& loads) {
    veldor::writeStressStepLines(data, loads, messages);
  };
  if (path == Path::kPlatformMath) {
    veldor::bench::computeStressIncreaseWithPlatformMath(data, messages);
    return 0;
  }
  if (path == Path::kStraightforward) {
    veldor::computeStressIncreaseStraightforward(data, stepLines);
    return 0;
  }
  veldor::StressStatistics statistics;
  veldor::computeStressIncrease(data, stepLines, {path == Path::kOneThread ? 1 : 0}, &statistics);
  return statistics.circleExactRecomputations;
}

// Everything a run does after the control file: read the input, build the profile, write
// Tables 1 to 7 and the plot and message files, with the stress step by the given path.
std::int64_t runAnalysis(const std::filesystem::path& input, ProblemData& data, Path path) {
  std::ifstream stream(input, std::ios::binary);
  veldor::FileOutput report;
  veldor::FileOutput plot;
  veldor::FileOutput message;
  const auto directory = benchDirectory();
  report.open((directory / "run.out").string());
  plot.open((directory / "run.plt").string());
  message.open((directory / "run.msg").string());
  DiscardedOutput console;
  const veldor::RunOutputs outputs{report, plot, message, console};
  veldor::InputLines lines(stream);
  veldor::RecordReader reader(lines);
  const veldor::ReadTraceLines trace(console);
  veldor::Problem given;
  if (veldor::readProblemThroughAreas(reader, data, given, trace) ||
      veldor::readPiles(reader, data, given, trace) || veldor::buildSoilProfile(data) ||
      veldor::writeTables1To3(data, report)) {
    std::fputs("the full-capacity input does not read\n", stderr);
    std::abort();
  }
  veldor::writeTables4And5(data, report, plot);
  const std::int64_t recomputed = computeStress(data, message, path);
  veldor::computeAverageStressIncrease(data);
  veldor::writeTable6(data, report);
  veldor::RunEventLines events(outputs);
  veldor::computeSettlements(data, events);
  veldor::writePointCountRecord(plot, data);
  veldor::writeTable7(data, report, plot);
  veldor::writePlotEnd(plot);
  veldor::writePageBreak(report);
  return recomputed;
}

void countEvaluations(benchmark::State& state, const ProblemData& data, std::int64_t recomputed) {
  const double evaluations = static_cast<double>(data.loadCount) * data.pointCount *
                             data.depthPointCount * static_cast<double>(state.iterations());
  state.counters["evaluations_per_s"] =
      benchmark::Counter(evaluations, benchmark::Counter::kIsRate);
  if (recomputed > 0) {
    state.counters["exact_recomputations"] =
        static_cast<double>(recomputed) / static_cast<double>(state.iterations());
  }
}

void stressStep(benchmark::State& state, Mix mix, Path path) {
  const auto data = std::make_unique<ProblemData>();
  runAnalysis(writeInput(mix, "stress.dat"), *data, Path::kEveryThread);
  DiscardedOutput messages;
  std::int64_t recomputed = 0;
  for (auto _ : state) {
    recomputed += computeStress(*data, messages, path);
    benchmark::DoNotOptimize(data->stressIncrease[veldor::kMaxPoints][veldor::kMaxDepthPoints]);
  }
  countEvaluations(state, *data, recomputed);
}

// 100 equal 3 x 3 footings, 10 x 10 at a spacing of 6, under 250 points on a grid 3 apart
// over the same plan, on 60 of clay: a regular layout, whose repeated rectangle-and-point pairs
// the step computes once, against the same step computing every pair. One thread each.
std::string regularLayoutInput() {
  std::ostringstream in;
  in << "REGULAR FOOTING LAYOUT\nBENCHMARK\n1\n1 1 250 100\n1 60.0 120.0 1 1.0\n";
  in << "1 3\nCLAY\n0.0 0.05\n3.0 2.0\n9.0 50.0\n";
  for (std::int32_t p = 1; p <= veldor::kMaxPoints; ++p) {
    in << p << ' ' << 3 * ((p - 1) % 25) << ' ' << 3 * ((p - 1) / 25) << " 1\n";
  }
  for (std::int32_t i = 0; i < 100; ++i) {
    in << "F" << i << "\n1 " << 6 * (i % 10) << ' ' << 6 * (i / 10) << " 3 3 0 2.0 0\n";
  }
  in << "0\n2\n";
  return in.str();
}

void regularLayoutStep(benchmark::State& state, bool reuseRepeats) {
  const auto path = benchDirectory() / "regular_layout.dat";
  std::ofstream(path, std::ios::binary) << regularLayoutInput();
  const auto data = std::make_unique<ProblemData>();
  runAnalysis(path, *data, Path::kOneThread);
  DiscardedOutput messages;
  veldor::StressOptions options{1};
  options.reuseRepeatedRectangles = reuseRepeats;
  veldor::StressStatistics statistics;
  for (auto _ : state) {
    veldor::computeStressIncrease(*data, {}, options, &statistics);
    benchmark::DoNotOptimize(data->stressIncrease[veldor::kMaxPoints][veldor::kMaxDepthPoints]);
  }
  countEvaluations(state, *data, 0);
  state.counters["pairs_reused"] = static_cast<double>(statistics.rectanglePairsReused);
}

void wholeRun(benchmark::State& state, Mix mix, Path path) {
  const auto input = writeInput(mix, "run.dat");
  const auto data = std::make_unique<ProblemData>();
  std::int64_t recomputed = 0;
  for (auto _ : state) recomputed += runAnalysis(input, *data, path);
  countEvaluations(state, *data, recomputed);
}

// The run through the exported routine, as a host makes it: every thread.
void exportedRoutine(benchmark::State& state, Mix mix) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(benchDirectory());
  writeInput(mix, "host.dat");
  std::ofstream("names.dat")
      << "1.0\n\n\n'bench'\n\nBench\nhost.dat\nhost.out\nhost.plt\nhost.msg\n";
  for (auto _ : state) {
    if (IVELDOR(VELDOR_REQUEST_RUN, 0) != 0) state.SkipWithError("the run did not complete");
  }
  std::filesystem::current_path(previous);
}

// The kernels alone, over a spread of arguments.
void cornerInfluence(benchmark::State& state) {
  float m = 0.1f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(veldor::CornerInfluence(m, 1.7f));
    m = m < 50.0f ? m * 1.01f : 0.1f;
  }
  state.counters["evaluations_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void circleInfluence(benchmark::State& state) {
  float z = 0.25f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(veldor::CircleInfluence(2.0f, 1.3f, z));
    z = z < 300.0f ? z + 0.25f : 0.25f;
  }
  state.counters["evaluations_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
  constexpr std::pair<Mix, const char*> kMixes[] = {{Mix::kRectangles, "rectangles"},
                                                    {Mix::kCircles, "circles"},
                                                    {Mix::kPiles, "piles"},
                                                    {Mix::kMixed, "mixed"}};
  constexpr std::pair<Path, const char*> kPaths[] = {
      {Path::kPlatformMath, "platform_math_baseline"},
      {Path::kStraightforward, "straightforward"},
      {Path::kOneThread, "lanes_1_thread"},
      {Path::kEveryThread, "lanes_every_thread"}};
  for (const auto& [mix, mixName] : kMixes) {
    for (const auto& [path, pathName] : kPaths) {
      benchmark::RegisterBenchmark((std::string("stress_step/") + mixName + "/" + pathName).c_str(),
                                   stressStep, mix, path)
          ->Unit(benchmark::kSecond)
          ->Iterations(1)
          ->MeasureProcessCPUTime()
          ->MeasureProcessCPUTime()
          ->UseRealTime();
    }
  }
  for (const auto& [mix, mixName] : kMixes) {
    for (const auto& [path, pathName] : kPaths) {
      benchmark::RegisterBenchmark((std::string("whole_run/") + mixName + "/" + pathName).c_str(),
                                   wholeRun, mix, path)
          ->Unit(benchmark::kSecond)
          ->Iterations(1)
          ->MeasureProcessCPUTime()
          ->MeasureProcessCPUTime()
          ->UseRealTime();
    }
    benchmark::RegisterBenchmark(
        (std::string("whole_run/") + mixName + "/without_stress_step").c_str(), wholeRun, mix,
        Path::kNone)
        ->Unit(benchmark::kSecond)
        ->Iterations(1)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
    benchmark::RegisterBenchmark((std::string("whole_run/") + mixName + "/IVELDOR").c_str(),
                                 exportedRoutine, mix)
        ->Unit(benchmark::kSecond)
        ->Iterations(1)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
  }
  for (const bool reuse : {false, true}) {
    benchmark::RegisterBenchmark(reuse ? "stress_step/regular_layout/lanes_1_thread_repeats_reused"
                                       : "stress_step/regular_layout/lanes_1_thread_every_pair",
                                 regularLayoutStep, reuse)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
  }
  benchmark::RegisterBenchmark("CornerInfluence", cornerInfluence);
  benchmark::RegisterBenchmark("CircleInfluence", circleInfluence);
  benchmark::Initialize(&argc, argv);
  benchmark::AddCustomContext(
      "instruction_set",
      veldor::instructionSetName(veldor::usableInstructionSet(veldor::InstructionSet::kAvx512)));
  benchmark::AddCustomContext("hardware_threads",
                              std::to_string(std::thread::hardware_concurrency()));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
