/*
 * Builds the SVG outlines of loaded areas and pile groups in the plan's pixel coordinates.
 */
#include "html/plan_outlines.h"

#include <algorithm>
#include <cmath>

#include "html/plan_region.h"
#include "html/svg_parts.h"

namespace veldor::html {

// The tag comes back with no class and no closing, so a caller can emit the same shape twice with
// different classes, once as a halo and once as an outline.
std::string areaOutlineOpening(const PlanScale& s, const LoadedAreaView& area) {
  if (area.shape == AreaShape::kCircle) {
    return "<circle cx=\"" + px(s.x(area.x)) + "\" cy=\"" + px(s.y(area.y)) + "\" r=\"" +
           px(0.5 * std::fabs(area.xLength) * s.scale) + "\"";
  }
  std::string outline = "<polygon points=\"";
  for (const PlanXY& c : rectangleCorners(area)) outline += px(s.x(c.x)) + "," + px(s.y(c.y)) + " ";
  return outline + "\"";
}

std::string pileOutline(const PlanScale& s, const PileGroupView& pile) {
  const double x0 = s.x(pile.x - 0.5 * std::fabs(pile.xLength));
  const double y0 = s.y(pile.y + 0.5 * std::fabs(pile.yLength));
  // A footprint under two pixels is widened to two so it stays visible; its top left corner stays
  // where it was.
  const double w = std::max(std::fabs(pile.xLength) * s.scale, 2.0);
  const double h = std::max(std::fabs(pile.yLength) * s.scale, 2.0);
  return "<rect class=\"pile-outline\" x=\"" + px(x0) + "\" y=\"" + px(y0) + "\" width=\"" + px(w) +
         "\" height=\"" + px(h) + "\"/>";
}

}  // namespace veldor::html
