#pragma once

#include <string>

#include "html/page_data.h"

namespace veldor::html {

// The excess pore pressure against depth (downward) beneath the largest-settling point, one
// line per isochrone time with its legend, over the soil layers' boundaries. Empty for a page
// without isochrones.
std::string isochroneChartSvg(const PageData& page);

}  // namespace veldor::html
