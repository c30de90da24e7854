#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "api/api_run.h"
#include "html/page_data.h"

namespace veldor::api {

// The page data of a problem read from inputText and analysed in run: its data, results and
// findings come from run; the settlement contours from grid runs of inputText (see
// contourField). Out of memory, here or in a grid run, is thrown as std::bad_alloc.
html::PageData pageOfRun(const veldor_run& run, std::string_view inputText, std::string sourceName);

// The same from the input data text alone, read and analysed in a handle of its own. Returns
// 0 with the page filled, or the status of the stop with its message in error (17 when out
// of memory).
std::int32_t analysedPage(std::string_view inputText, const std::string& sourceName,
                          html::PageData& page, std::string& error);

}  // namespace veldor::api
