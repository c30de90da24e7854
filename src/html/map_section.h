#pragma once

#include <string>

#include "html/page_data.h"

namespace veldor::html {

// The page's section on the settlement map: the map figure with its caption and a chart for
// each named section; empty for a page without a map.
std::string mapSection(const PageData& page);

}  // namespace veldor::html
