#pragma once

#include <string>

#include "html/map_surface.h"
#include "html/page_data.h"

namespace veldor::html {

// The samples a section chart draws along its line.
inline constexpr int kSectionSamples = 201;

// The settlement along a section against the distance from its start, settlement downward as
// the ground moves, as an inline SVG chart; where the section leaves the map the line stops.
// Classes for checking: "section-chart" (data-id), "section-line" (one per stretch on the map).
std::string sectionChartSvg(const MapSurface& surface, const MapSectionView& section,
                            const UnitNames& units);

}  // namespace veldor::html
