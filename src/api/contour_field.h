#pragma once

#include <string_view>

#include "api/api_run.h"
#include "html/page_data.h"

namespace veldor::api {

// The settlement field the page contours, for a problem read from inputText and analysed in
// run whose loads and points page already holds: the same problem analysed again with its
// points replaced by the nodes of a grid over the loaded region (at most 250 points per run,
// the runs on as many threads as the machine has cores), or the problem's own points when
// the grid affordable does not resolve the smallest load and they sample the field more
// densely. The grid runs never touch run; when one stops, or inputText does not hold the
// problem, the page has no contours. Out of memory is thrown as std::bad_alloc.
void contourField(const veldor_run& run, std::string_view inputText, html::PageData& page);

}  // namespace veldor::api
