#include "html/map_section.h"

#include "html/band_outlines.h"
#include "html/map_figure.h"
#include "html/map_section_chart.h"
#include "html/map_surface.h"
#include "html/markup_text.h"

namespace veldor::html {

namespace {

std::string caption(const MapView& map, const UnitNames& units) {
  const std::string length = escaped(units.length);
  std::string text;
  if (map.grid()) {
    text = "Total settlement on a grid of " + std::to_string(map.countX) + " \u00d7 " +
           std::to_string(map.countY) + " points from (" + fixed(map.originX, 2) + ", " +
           fixed(map.originY, 2) + ") at spacings of " + fixed(map.spacingX, 2) + " and " +
           fixed(map.spacingY, 2) + " " + length + ", turned " + fixed(map.rotation, 1) +
           "\u00b0 counter-clockwise; the field is taken as linear on the two triangles of "
           "each cell.";
  } else {
    text = "Total settlement at " + std::to_string(map.settlement.size()) +
           " points, taken as linear on the Delaunay triangles between them.";
  }
  if (!map.worst.empty()) {
    text +=
        " Red lines join the pairs of points with the worst angular distortion, labelled "
        "1/n.";
  }
  if (!map.sections.empty()) text += " Blue dashed lines are the sections charted below.";
  return text;
}

}  // namespace

std::string mapSection(const PageData& page) {
  if (!page.map) return {};
  const MapView& map = *page.map;
  if (!consistentMap(map) || map.settlement.empty()) {
    return "<section id=\"map\"><h2>Settlement map</h2><p class=\"note\">The map is not drawn: "
           "it has no points, or its points and settlements do not match.</p></section>";
  }
  const MapSurface surface = mapSurface(map);
  const std::vector<BandOutline> bands = bandOutlines(surface, mapLevels(map));
  std::string html = "<section id=\"map\"><h2>Settlement map</h2><figure>" +
                     mapFigureSvg(page, surface, bands) + "<figcaption>" +
                     caption(map, page.units) + "</figcaption></figure>";
  for (const MapSectionView& section : map.sections) {
    html += "<figure class=\"map-section-figure\">" +
            sectionChartSvg(surface, section, page.units) + "</figure>";
  }
  return html + "</section>";
}

}  // namespace veldor::html
