#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "html/page_data.h"

typedef struct veldor_run veldor_run;

namespace veldor::html {

// Reads and analyses the input data text through the library interface, then analyses the
// same problem again with its points replaced by the nodes of a grid over the loaded region
// (at most 250 points per run) for the settlement contours. Returns 0 with the page filled,
// or the status of the stop with its message in error (17 when out of memory). The grid runs
// never touch the results of the problem's own run; when a grid run stops the page has no
// contours.
std::int32_t analysedPage(std::string_view inputText, const std::string& sourceName, PageData& page,
                          std::string& error);

// The same from a problem already read from inputText and analysed in run: its data and
// results come from run, the grid runs from inputText. Out of memory, here or in a grid run,
// is thrown as std::bad_alloc.
PageData pageOfRun(const veldor_run* run, std::string_view inputText,
                   const std::string& sourceName);

}  // namespace veldor::html
