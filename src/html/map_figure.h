#pragma once

#include <string>
#include <vector>

#include "html/band_outlines.h"
#include "html/map_surface.h"
#include "html/page_data.h"

namespace veldor::html {

// The settlement map to scale as an inline SVG figure: the filled bands, the map's extent, the
// loads over them as the plan draws them, the sections as lines named by their ids, the worst
// angular distortions as lines between their two points labelled 1/n, axes and a legend of the
// band values. Elements carry classes for checking: "map-band" (data-lower, data-upper),
// "map-legend-label", "map-section" (data-id), "worst-pair" (data-value), and the plan's
// "area", "pile", "drawn-load".
std::string mapFigureSvg(const PageData& page, const MapSurface& surface,
                         const std::vector<BandOutline>& bands);

}  // namespace veldor::html
