#pragma once

#include <string>

#include "html/page_data.h"
#include "html/plan_scale.h"

namespace veldor::html {

// A loaded area's outline in plan, an SVG element left open for its class: a circle, or the
// rectangle's turned corners as a polygon.
std::string areaOutlineOpening(const PlanScale& s, const LoadedAreaView& area);

// A pile group's footprint, at least two pixels a side, of class "pile-outline".
std::string pileOutline(const PlanScale& s, const PileGroupView& pile);

}  // namespace veldor::html
