#include "api/html_page.h"

#include <fstream>
#include <iterator>

#include "api/page_of_run.h"
#include "html/report_page.h"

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

}  // namespace

std::string htmlPage(const veldor_run& run, const veldor_report_options* options) {
  if (run.stage != VELDOR_STAGE_ANALYSED) return {};
  std::string reread;
  if (!run.inputFile.empty()) reread = inputFileText(run.inputFile);
  const std::string_view text = run.inputFile.empty() ? run.inputText : reread;
  return html::reportPage(pageOfRun(run, text, shownName(run, options)));
}

}  // namespace veldor::api
