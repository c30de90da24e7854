#pragma once

#include <string>

typedef struct veldor_run veldor_run;

namespace veldor::html {

// The HTML report of a problem read from the input data file at inputPath and analysed in
// run; empty when run holds no completed analysis or the file cannot be read again. Out of
// memory is thrown as std::bad_alloc.
std::string reportPageText(const veldor_run* run, const std::string& inputPath);

}  // namespace veldor::html
