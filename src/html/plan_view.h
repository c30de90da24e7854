#pragma once

#include <string>

#include "html/page_data.h"

namespace veldor::html {

// The plan to scale as an inline SVG figure: the settlement bands of the grid field with
// their isolines, the drawn loads, the rigid footings' contact pressures and tilts, the loaded
// areas, the pile footprints and the settlement points, axes in the length unit and a legend.
// Elements carry classes for checking: "band", "drawn-load" (data-kind, data-id),
// "rigid-footing" (data-id, data-area, data-cells) with its "contact-cell"s, "tilt-arrow"
// (data-id), "area" (data-shape, data-id), "pile", "point" (data-number).
std::string planViewSvg(const PageData& page);

}  // namespace veldor::html
