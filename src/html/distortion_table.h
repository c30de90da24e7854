#pragma once

#include <string>

#include "html/page_data.h"

namespace veldor::html {

// The section of the distortion checks (tables "distortion-worst-table" and
// "distortion-table"): the values above their limits, worst first, then every check's values
// with its limit, ratio and whether it exceeds, a pair's angular distortion, a line's worst
// span and its sagging and hogging, a footprint's tilt and its worst side with the tilt taken
// off. Empty for a page without checks.
std::string distortionSection(const PageData& page);

}  // namespace veldor::html
