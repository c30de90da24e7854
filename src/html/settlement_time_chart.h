#pragma once

#include <string>

#include "html/page_data.h"

namespace veldor::html {

// The settlement of every point against time, settlement downward, on a logarithmic or a
// linear time axis, over the loading steps (shaded) and unloading steps (hatched). The
// largest-settling point's line is the heaviest; of more than eight points the others are
// thin and grey and named together in the legend. Empty for a page without times.
std::string settlementTimeChartSvg(const PageData& page, bool logarithmic);

}  // namespace veldor::html
