// The library interface's handles: a new handle per analysis of the shipped example, built
// through the interface or read from its text, against one handle reused; building a
// full-capacity problem through the interface against reading its text; and a re-analysis
// after a soil change, which keeps the stress increases, against a full analysis.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "full_capacity_input.h"
#include "veldor/veldor_api.h"

namespace {

using veldor::bench::fullCapacityInput;
using veldor::bench::Mix;

constexpr int32_t kKinds[] = {VELDOR_LAYER, VELDOR_CURVE, VELDOR_POINT, VELDOR_AREA, VELDOR_PILE};
constexpr int32_t kMostFields = 9;

std::string exampleText() {
  std::ifstream in(VELDOR_EXAMPLES_DIR "/square_footing.dat", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every value of a problem as a host holds it in memory: what the building calls take.
struct HostProblem {
  struct Value {
    int32_t kind, index, field;
    double number;
    std::string text;
    bool isText;
  };
  int32_t unitSystem = 1;
  std::vector<int32_t> counts;
  std::vector<Value> values;
  std::vector<std::vector<double>> strains, pressures;
};

HostProblem hostProblemOf(const std::string& text) {
  veldor_run* run = veldor_run_create();
  veldor_read_text(run, text.data(), text.size());
  HostProblem host;
  double units = 1;
  veldor_get_value(run, VELDOR_PROBLEM, 0, VELDOR_UNIT_SYSTEM, &units);
  host.unitSystem = static_cast<int32_t>(units);
  for (const int32_t kind : kKinds) {
    host.counts.push_back(veldor_count(run, kind));
    for (int32_t i = 1; i <= host.counts.back(); ++i) {
      for (int32_t field = 1; field <= kMostFields; ++field) {
        double number = 0.0;
        if (veldor_get_value(run, kind, i, field, &number) == 0) {
          host.values.push_back({kind, i, field, number, {}, false});
        } else if (kind == VELDOR_AREA && field == VELDOR_AREA_ID) {
          char id[8];
          veldor_get_text(run, kind, i, field, id, sizeof id);
          host.values.push_back({kind, i, field, 0.0, id, true});
        }
      }
    }
  }
  for (int32_t c = 1; c <= veldor_count(run, VELDOR_CURVE); ++c) {
    const int32_t pairs = veldor_get_curve_pair_values(run, c, nullptr, nullptr, 0);
    host.strains.emplace_back(static_cast<size_t>(pairs));
    host.pressures.emplace_back(static_cast<size_t>(pairs));
    veldor_get_curve_pair_values(run, c, host.strains.back().data(), host.pressures.back().data(),
                                 pairs);
  }
  veldor_run_destroy(run);
  return host;
}

void build(veldor_run* run, const HostProblem& host) {
  veldor_new_problem(run, host.unitSystem);
  for (size_t k = 0; k < host.counts.size(); ++k)
    for (int32_t i = 0; i < host.counts[k]; ++i) veldor_add(run, kKinds[k], nullptr);
  for (const auto& v : host.values) {
    if (v.isText)
      veldor_set_text(run, v.kind, v.index, v.field, v.text.c_str());
    else
      veldor_set_value(run, v.kind, v.index, v.field, v.number);
  }
  for (size_t c = 0; c < host.strains.size(); ++c)
    veldor_set_curve_pairs(run, static_cast<int32_t>(c + 1), host.strains[c].data(),
                           host.pressures[c].data(), static_cast<int32_t>(host.strains[c].size()));
}

float firstTotal(const veldor_run* run) {
  veldor_point point{};
  veldor_get_points(run, &point, 1);
  return point.total_settlement;
}

// One analysis on a handle of its own: created, given its problem by `fill`, analysed, read
// and destroyed.
template <typename Fill>
void analyseOnNewHandle(const Fill& fill) {
  veldor_run* run = veldor_run_create();
  fill(run);
  veldor_analyse(run);
  benchmark::DoNotOptimize(firstTotal(run));
  veldor_run_destroy(run);
}

void countAnalyses(benchmark::State& state) {
  state.counters["analyses/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void NewHandleBuiltPerAnalysis(benchmark::State& state) {
  const HostProblem host = hostProblemOf(exampleText());
  for (auto _ : state) analyseOnNewHandle([&](veldor_run* run) { build(run, host); });
  countAnalyses(state);
}
BENCHMARK(NewHandleBuiltPerAnalysis);

void NewHandleReadPerAnalysis(benchmark::State& state) {
  const std::string text = exampleText();
  for (auto _ : state)
    analyseOnNewHandle([&](veldor_run* run) { veldor_read_text(run, text.data(), text.size()); });
  countAnalyses(state);
}
BENCHMARK(NewHandleReadPerAnalysis);

void OneHandleReadPerAnalysis(benchmark::State& state) {
  const std::string text = exampleText();
  veldor_run* run = veldor_run_create();
  for (auto _ : state) {
    veldor_read_text(run, text.data(), text.size());
    veldor_analyse(run);
    benchmark::DoNotOptimize(firstTotal(run));
  }
  veldor_run_destroy(run);
  countAnalyses(state);
}
BENCHMARK(OneHandleReadPerAnalysis);

// The full-capacity problems: read from text and analysed, or built through the interface
// from values in memory and analysed. Their CPU time is the process's, all threads counted,
// so that the ratios hold on a machine shared with other work.
void FullCapacityRead(benchmark::State& state) {
  const std::string text = fullCapacityInput(static_cast<Mix>(state.range(0)));
  for (auto _ : state)
    analyseOnNewHandle([&](veldor_run* run) { veldor_read_text(run, text.data(), text.size()); });
}
BENCHMARK(FullCapacityRead)
    ->DenseRange(0, 3)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void FullCapacityBuilt(benchmark::State& state) {
  const HostProblem host = hostProblemOf(fullCapacityInput(static_cast<Mix>(state.range(0))));
  for (auto _ : state) analyseOnNewHandle([&](veldor_run* run) { build(run, host); });
}
BENCHMARK(FullCapacityBuilt)
    ->DenseRange(0, 3)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// A soil value changed (the unit weight of layer 1, and the first curve's strains) and the
// problem analysed again on the same handle: the stress increases are kept.
void FullCapacitySoilChange(benchmark::State& state) {
  const std::string text = fullCapacityInput(static_cast<Mix>(state.range(0)));
  veldor_run* run = veldor_run_create();
  veldor_read_text(run, text.data(), text.size());
  veldor_analyse(run);
  double weight = 120.0;
  for (auto _ : state) {
    weight = weight == 120.0 ? 121.0 : 120.0;
    veldor_set_value(run, VELDOR_LAYER, 1, VELDOR_LAYER_UNIT_WEIGHT, weight);
    veldor_analyse(run);
    benchmark::DoNotOptimize(firstTotal(run));
  }
  veldor_run_destroy(run);
}
BENCHMARK(FullCapacitySoilChange)
    ->DenseRange(0, 3)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// A soil-only Monte Carlo of the shipped example, sample by sample on one handle: the first
// curve's strains and the first layer's unit weight alternate between two draws. Each
// benchmark counts samples per second of the process's CPU time (all threads), i.e. per
// core. The stress increases are kept; against them the same samples with the stresses
// computed again (the area's loading set to its own value, which moves a load as far as the
// handle knows), each sample's problem read again from its text and analysed in full, as a
// run of the classic input per sample does, and the same with the run's files taken.
struct SoilSample {
  std::vector<double> strains;
  double unitWeight;
};

std::vector<SoilSample> soilSamples(const HostProblem& host) {
  std::vector<SoilSample> samples;
  for (const double factor : {0.9, 1.1}) {
    SoilSample sample{host.strains[0], 120.0 * factor};
    for (double& strain : sample.strains) strain *= factor;
    samples.push_back(sample);
  }
  return samples;
}

void setSample(veldor_run* run, const SoilSample& sample, const std::vector<double>& pressures) {
  veldor_set_curve_pairs(run, 1, sample.strains.data(), pressures.data(),
                         static_cast<int32_t>(pressures.size()));
  veldor_set_value(run, VELDOR_LAYER, 1, VELDOR_LAYER_UNIT_WEIGHT, sample.unitWeight);
}

void countSamples(benchmark::State& state) {
  state.counters["samples/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

template <typename Sample>
void soilMonteCarlo(benchmark::State& state, const Sample& analyseSample) {
  const std::string text = exampleText();
  const HostProblem host = hostProblemOf(text);
  const std::vector<SoilSample> samples = soilSamples(host);
  veldor_run* run = veldor_run_create();
  veldor_read_text(run, text.data(), text.size());
  veldor_analyse(run);
  std::size_t next = 0;
  for (auto _ : state) {
    analyseSample(run, host, samples[next]);
    next = 1 - next;
    benchmark::DoNotOptimize(firstTotal(run));
  }
  veldor_run_destroy(run);
  countSamples(state);
}

void SoilMonteCarloStressKept(benchmark::State& state) {
  soilMonteCarlo(state, [](veldor_run* run, const HostProblem& host, const SoilSample& sample) {
    setSample(run, sample, host.pressures[0]);
    veldor_analyse(run);
  });
}
BENCHMARK(SoilMonteCarloStressKept)->MeasureProcessCPUTime();

void SoilMonteCarloStressComputed(benchmark::State& state) {
  soilMonteCarlo(state, [](veldor_run* run, const HostProblem& host, const SoilSample& sample) {
    setSample(run, sample, host.pressures[0]);
    double loading = 0.0;
    veldor_get_value(run, VELDOR_AREA, 1, VELDOR_AREA_LOADING, &loading);
    veldor_set_value(run, VELDOR_AREA, 1, VELDOR_AREA_LOADING, loading);
    veldor_analyse(run);
  });
}
BENCHMARK(SoilMonteCarloStressComputed)->MeasureProcessCPUTime();

// The text of each sample's problem, written before the timing: what a host that reruns the
// classic input hands over per sample.
std::vector<std::string> sampleTexts(const HostProblem& host) {
  std::vector<std::string> texts;
  for (const SoilSample& sample : soilSamples(host)) {
    veldor_run* run = veldor_run_create();
    build(run, host);
    setSample(run, sample, host.pressures[0]);
    const size_t size = veldor_problem_text(run, nullptr, 0);
    std::string text(size, '\0');
    veldor_problem_text(run, text.data(), size + 1);
    texts.push_back(text);
    veldor_run_destroy(run);
  }
  return texts;
}

void SoilMonteCarloReadInFull(benchmark::State& state) {
  const std::vector<std::string> texts = sampleTexts(hostProblemOf(exampleText()));
  veldor_run* run = veldor_run_create();
  std::size_t next = 0;
  for (auto _ : state) {
    veldor_read_text(run, texts[next].data(), texts[next].size());
    veldor_analyse(run);
    next = 1 - next;
    benchmark::DoNotOptimize(firstTotal(run));
  }
  veldor_run_destroy(run);
  countSamples(state);
}
BENCHMARK(SoilMonteCarloReadInFull)->MeasureProcessCPUTime();

// As above, with the report, the plot file and the message file of each sample taken as
// text: everything a run of the classic input gives, short of starting a process and
// writing to disk.
void SoilMonteCarloReadInFullWithFiles(benchmark::State& state) {
  const std::vector<std::string> texts = sampleTexts(hostProblemOf(exampleText()));
  veldor_run* run = veldor_run_create();
  std::string file;
  std::size_t next = 0;
  for (auto _ : state) {
    veldor_read_text(run, texts[next].data(), texts[next].size());
    veldor_analyse(run);
    next = 1 - next;
    file.resize(veldor_report_text(run, nullptr, nullptr, 0) + 1);
    veldor_report_text(run, nullptr, file.data(), file.size());
    file.resize(veldor_plot_text(run, nullptr, 0) + 1);
    veldor_plot_text(run, file.data(), file.size());
    file.resize(veldor_messages_text(run, nullptr, 0) + 1);
    veldor_messages_text(run, file.data(), file.size());
    benchmark::DoNotOptimize(file.data());
  }
  veldor_run_destroy(run);
  countSamples(state);
}
BENCHMARK(SoilMonteCarloReadInFullWithFiles)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
