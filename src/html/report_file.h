#pragma once

#include <string>

namespace veldor::html {

// Reads the input data file, analyses it (with the grid runs for the contours) and writes
// the HTML report to htmlPath. False with the reason in error when the input cannot be read,
// its analysis stops or the page cannot be written.
bool writeReportFile(const std::string& inputPath, const std::string& htmlPath, std::string& error);

}  // namespace veldor::html
