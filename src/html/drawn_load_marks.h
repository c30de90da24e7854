#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "html/contour_bands.h"
#include "html/page_data.h"
#include "html/plan_scale.h"

namespace veldor::html {

// The marks of the drawn loads on the plan. Outlines are filled in the colour of their kind (an
// excavation hatched); a strip is its band, an embankment the fill between its toes (dashed)
// with its crest (darker, between solid lines), both cut to the plot. Colours are given on the
// elements themselves, so that a page without drawn loads keeps its style sheet.

// The hatch that fills an excavation, to be defined once on a plan that has one.
inline constexpr std::string_view kExcavationHatchDefs =
    "<defs><pattern id=\"excavation-hatch\" width=\"7\" height=\"7\" "
    "patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(-45)\"><rect width=\"7\" "
    "height=\"7\" fill=\"#ffffff\" fill-opacity=\"0.5\"/><line x1=\"0\" y1=\"0\" x2=\"0\" "
    "y2=\"7\" stroke=\"#8c2f1f\" stroke-width=\"1.2\"/></pattern></defs>";

// The load's id, or "(no id)".
std::string drawnName(const DrawnLoadView& drawn);

// What its label says after its name: an excavation's depth, any other load's pressure.
std::string drawnLoadText(const DrawnLoadView& drawn, const UnitNames& units);

// Where its label may stand, in order of preference (pixels, at the baseline): above an
// outline, below it, at its middle; along the visible part of a long load's centreline, at its
// middle, then a third of the way from either end.
std::vector<PlanXY> drawnLabelCandidates(const PlanScale& s, const DrawnLoad& load);

// Its shape as SVG elements; elements of class "drawn-outline" bound what it covers.
std::string drawnShape(const PlanScale& s, const DrawnLoad& load);

// The hover title: its kind, every value it was given, the pressure on its plane, its depth and
// its vertices, escaped.
std::string drawnTitle(const DrawnLoadView& drawn, const UnitNames& units);

// The legend's symbol of a kind, spanning (x, y) to (x + 24, y + 16).
std::string drawnLegendSymbol(std::int32_t kind, double x, double y);

bool hasDrawnKind(const PageData& page, std::int32_t kind);

}  // namespace veldor::html
