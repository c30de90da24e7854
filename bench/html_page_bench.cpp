// The HTML page against the run without it, side by side in one benchmark run: each problem
// read, analysed and written to its report, plot and message files, then the same again with
// the page written too. Process CPU time is what the page adds on every core; the ratio of
// with_page to without_page is the page's cost. Run by hand, not a CTest test:
//   html_page_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "veldor/veldor_api.h"

namespace {

namespace fs = std::filesystem;
using RunHandle = std::unique_ptr<veldor_run, decltype(&veldor_run_destroy)>;

const fs::path kOutputs = fs::temp_directory_path() / "veldor-html-page-bench";

void run(benchmark::State& state, const std::string& input, bool withPage) {
  fs::create_directories(kOutputs);
  const std::string out = (kOutputs / "problem").string();
  std::size_t pageBytes = 0;
  for (auto _ : state) {
    RunHandle handle(veldor_run_create(), &veldor_run_destroy);
    if (veldor_read_file(handle.get(), input.c_str()) != 0 || veldor_analyse(handle.get()) != 0 ||
        veldor_write_report(handle.get(), (out + ".out").c_str(), nullptr) != 0 ||
        veldor_write_plot(handle.get(), (out + ".plt").c_str()) != 0 ||
        veldor_write_messages(handle.get(), (out + ".msg").c_str()) != 0) {
      state.SkipWithError("the run did not complete");
      return;
    }
    if (withPage) {
      if (veldor_write_html(handle.get(), (out + ".html").c_str(), nullptr) != 0) {
        state.SkipWithError("the page was not written");
        return;
      }
      pageBytes = static_cast<std::size_t>(fs::file_size(out + ".html"));
    }
  }
  if (withPage) state.counters["page_bytes"] = static_cast<double>(pageBytes);
}

}  // namespace

int main(int argc, char** argv) {
  const std::pair<const char*, std::string> problems[] = {
      {"footing_grid_250", VELDOR_HTML_PROBLEMS_DIR "/footing_grid_250.dat"},
      {"footing_group", VELDOR_HTML_PROBLEMS_DIR "/footing_group.dat"},
      {"square_footing", VELDOR_EXAMPLES_DIR "/square_footing.dat"}};
  for (const auto& [name, input] : problems) {
    for (const bool withPage : {false, true}) {
      benchmark::RegisterBenchmark(
          (std::string(name) + (withPage ? "/with_page" : "/without_page")).c_str(), run, input,
          withPage)
          ->MeasureProcessCPUTime()
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
