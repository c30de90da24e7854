#include "html/report_file.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "html/analysed_page.h"
#include "html/report_page.h"
#include "veldor/veldor_api.h"

namespace veldor::html {

namespace {

std::optional<std::string> fileText(const std::string& path) {
  std::ifstream input(path, std::ios::binary);
  if (!input) return std::nullopt;
  // Out of memory leaves this as std::bad_alloc, never as a shorter text.
  return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

std::string fileName(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

}  // namespace

std::string reportPageText(const veldor_run* run, const std::string& inputPath) {
  veldor_summary summary{};
  if (veldor_get_summary(run, &summary) != 0 || summary.stage != VELDOR_STAGE_ANALYSED) return {};
  const std::optional<std::string> text = fileText(inputPath);
  if (!text) return {};
  return reportPage(pageOfRun(run, *text, fileName(inputPath)));
}

}  // namespace veldor::html
