#pragma once

#include <string>

#include "html/page_data.h"

namespace veldor::html {

// The depth profiles beneath one point as an inline SVG figure: the average stress increase
// of each sublayer beside the overburden pressure, and the settlement summed from the
// bottom up, over the soil layers shaded and labelled by curve. Sublayers whose final
// pressure left their curve's range are marked. Class "profile-chart", data-point.
std::string profileChartSvg(const PageData& page, const PointView& point);

}  // namespace veldor::html
