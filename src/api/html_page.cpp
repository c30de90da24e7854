#include "api/html_page.h"

#include <fstream>
#include <iterator>

#include "api/page_of_run.h"
#include "html/report_page.h"
#include "input/classic_writer.h"

namespace veldor::api {

namespace {

// The text of the input file read again; empty when it can no longer be read. Out of memory
// leaves this as std::bad_alloc, never as a shorter text.
std::string inputFileText(const std::filesystem::path& path) {
  std::ifstream input(path, std::ios::binary);
  if (!input) return {};
  return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

std::string fileName(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

std::string shownName(const veldor_run& run, const veldor_report_options* options) {
  if (options != nullptr && options->input_file_name != nullptr &&
      *options->input_file_name != '\0')
    return fileName(options->input_file_name);
  const std::u8string name = run.inputFile.filename().u8string();
  return std::string(name.begin(), name.end());
}

// The input data text the contour grid analyses again: the classic text read, or for a
// problem built, changed or read from JSON the text written from it; empty (no contours) for a
// problem the text cannot hold.
std::string gridInputText(const veldor_run& run) {
  if (run.readAsText) return run.inputFile.empty() ? run.inputText : inputFileText(run.inputFile);
  auto written = writeClassicText(run.problem);
  return std::holds_alternative<std::string>(written) ? std::get<std::string>(std::move(written))
                                                      : std::string();
}

}  // namespace

std::string htmlPage(const veldor_run& run, const veldor_report_options* options) {
  if (run.stage != VELDOR_STAGE_ANALYSED) return {};
  return html::reportPage(pageOfRun(run, gridInputText(run), shownName(run, options)));
}

}  // namespace veldor::api
