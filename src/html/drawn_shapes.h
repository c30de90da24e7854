#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "html/contour_bands.h"
#include "html/plan_region.h"
#include "model/problem.h"

namespace veldor::html {

// The plan shapes of a drawn load, in plan coordinates. Strips and embankments are infinitely
// long: their bands and lines run along the centreline through their two vertices, and are
// cut to a box before they are drawn.

// The polygon clipped to the box (Sutherland-Hodgman); empty when nothing of it lies inside.
// The polygon must be convex, as a band is.
Polygon clippedToBox(const Polygon& polygon, const PlanBox& box);

// The part of the segment inside the box; none when it misses the box.
std::optional<IsoSegment> clippedToBox(const IsoSegment& segment, const PlanBox& box);

// The band between two offsets from a long load's centreline (positive to the left, seen
// from its first vertex toward its second), reaching past both sides of the box so that
// cutting it to the box leaves its whole visible part. Empty when the centreline has no
// direction (fewer than two vertices, or two alike).
Polygon bandAcross(const DrawnLoad& load, double leftOffset, double rightOffset,
                   const PlanBox& box);

// A line at an offset from a long load's centreline, reaching past both sides of the box.
std::optional<IsoSegment> lineAcross(const DrawnLoad& load, double offset, const PlanBox& box);

// How far each side of the centreline a long load reaches: a strip its half-width, an
// embankment its toes (half its crest plus its side slope times its height).
double halfWidthOf(const DrawnLoad& load);

// The points of a drawn load that the plan must show: an outline's vertices; for a long load
// the corners of its band at its two given vertices.
std::vector<PlanXY> extentPoints(const DrawnLoad& load);

bool isLongLoad(const DrawnLoad& load);

// The rectangle `halfWidth` either side of a finite embankment's crest centreline, reaching
// `beyondEnds` past its two vertices: its toe outline (half the crest plus the slopes'
// width, the slopes' width past the ends) or its crest (half the crest, 0).
Polygon finiteEmbankmentOutline(const DrawnLoad& load, double halfWidth, double beyondEnds);

// The kind's word on the page: "polygon", "fill", "excavation", "strip", "embankment".
std::string_view drawnKindName(std::int32_t kind);

}  // namespace veldor::html
