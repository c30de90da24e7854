#pragma once

#include <string>

typedef struct veldor_run veldor_run;

namespace veldor::html {

// The HTML report of a problem read from the input data file at inputPath and analysed in
// run; empty when run holds no completed analysis or the file cannot be read again. Out of
// memory is thrown as std::bad_alloc.
std::string reportPageText(const veldor_run* run, const std::string& inputPath);

// Reads the input data file, analyses it (with the grid runs for the contours) and writes
// the HTML report to htmlPath. False with the reason in error when the input cannot be read,
// its analysis stops or the page cannot be written.
bool writeReportFile(const std::string& inputPath, const std::string& htmlPath, std::string& error);

}  // namespace veldor::html
