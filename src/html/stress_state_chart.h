#pragma once

#include <string>

#include "html/page_data.h"

namespace veldor::html {

// The vertical stresses beneath one point whose soil is described by models, against depth,
// as an inline SVG figure over the soil layers: the total stress, the pore pressure and the
// effective stress in place, the preconsolidation pressure where it lies apart from the
// effective stress (the compression index and ratio models), and the final effective stress.
// Sublayers whose final effective stress fell below the one in place (unloaded) are shaded
// between the two. Class "stress-state-chart", data-point, data-unloaded (their count).
// Empty for a point without sublayer stresses.
std::string stressStateChartSvg(const PageData& page, const PointView& point);

// Whether some point of the page has sublayer stresses to chart.
bool chartsStressStates(const PageData& page);

}  // namespace veldor::html
