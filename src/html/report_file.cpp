#include "html/report_file.h"

#include <fstream>
#include <sstream>

#include "html/analysed_page.h"
#include "html/report_page.h"

namespace veldor::html {

bool writeReportFile(const std::string& inputPath, const std::string& htmlPath,
                     std::string& error) {
  std::ifstream input(inputPath, std::ios::binary);
  if (!input) {
    error = "cannot read " + inputPath;
    return false;
  }
  std::ostringstream text;
  text << input.rdbuf();
  PageData page;
  std::string stop;
  const std::string fileName = inputPath.substr(inputPath.find_last_of("/\\") + 1);
  if (analysedPage(text.str(), fileName, page, stop) != 0) {
    error = "no HTML report: the analysis stopped with " + stop;
    return false;
  }
  const std::string html = reportPage(page);
  std::ofstream out(htmlPath, std::ios::binary | std::ios::trunc);
  out.write(html.data(), static_cast<std::streamsize>(html.size()));
  out.close();
  if (!out) {
    error = "cannot write " + htmlPath;
    return false;
  }
  return true;
}

}  // namespace veldor::html
