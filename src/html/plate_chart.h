#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "html/page_data.h"

namespace veldor::html {

// The times a plate's chart spans: its readings' and the answer's.
std::vector<double> plateTimes(const TimeView& view, std::size_t plate);

// The settlement at plate `plate` (its position among TimeView::plates, 0-based) against time,
// settlement downward, on a logarithmic or a linear time axis: the readings as markers, the
// model with the values given (at the answer's times and the readings'), the model with the
// fitted values when a fit was made, and Asaoka's and the hyperbolic final settlements as
// horizontal lines; the legend gives their values at the last reading and the finals.
std::string plateChartSvg(const PageData& page, std::size_t plate, bool logarithmic);

}  // namespace veldor::html
