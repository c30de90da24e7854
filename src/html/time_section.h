#pragma once

#include <string>

#include "html/page_data.h"

namespace veldor::html {

// The section "Settlement in time" (id "time"): the chart of settlement against time (on a
// logarithmic axis when the times span more than two decades, with a linear one to switch to
// without a script), the isochrones beneath the largest-settling point and the table. Empty
// for a page without time.
std::string timeSection(const PageData& page);

}  // namespace veldor::html
