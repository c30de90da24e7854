#pragma once

#include <string>

#include "api/api_run.h"

namespace veldor::api {

// The HTML page of a handle whose analysis completed; empty for any other. The page shows
// the file name part of options' input_file_name, else of the file the handle read. Its
// contours come from grid runs of the input: the text the handle read, or the file read
// again; a file that can no longer be read gives a page without contours. Out of memory is
// thrown as std::bad_alloc.
std::string htmlPage(const veldor_run& run, const veldor_report_options* options);

}  // namespace veldor::api
