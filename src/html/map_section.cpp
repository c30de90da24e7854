/*
 * Builds the page's HTML section for the settlement map. mapSection builds the surface and its
 * band outlines once and hands them to mapFigureSvg. It then adds the caption, a line judging the
 * pairs when the map has a judgement, and one chart for each section, all from the same surface.
 * caption describes the grid's geometry or the point count, and explains the red and blue lines
 * only when the map has worst pairs or sections.
 */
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
  // Lengths and spacings show two decimals and the rotation one.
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
        "1/n";
    // The dashed lines are mentioned only when a judgement exists, since only then are pairs
    // marked within the limit.
    text += map.judgement ? ", dashed where within the limit." : ".";
  }
  if (!map.sections.empty()) text += " Blue dashed lines are the sections charted below.";
  return text;
}

// A count of pairs: "12 of 1640".
std::string countOf(std::size_t over, std::size_t pairs) {
  return std::to_string(over) + " of " + std::to_string(pairs);
}

// The grid's neighbouring pairs against the limit, in a line under the map.
std::string judgementLine(const MapJudgementView& judgement) {
  // Index 0 counts pairs along x, 1 along y and 2 on the diagonals, as the sentence below words
  // them.
  const std::size_t pairs = judgement.pairs[0] + judgement.pairs[1] + judgement.pairs[2];
  const std::size_t over = judgement.overLimit[0] + judgement.overLimit[1] + judgement.overLimit[2];
  // The limit is shown both as 1/n, with n being 1/limit rounded to a whole number, and as a slope
  // with six decimals: a limit of 0.002 reads "1/500 (0.002000".
  std::string text = "Angular distortion between neighbouring points against the limit 1/" +
                     fixed(1.0 / judgement.limit, 0) + " (" + fixed(judgement.limit, 6);
  if (!judgement.criterion.empty()) text += ", " + escaped(judgement.criterion);
  text += "): ";
  if (over == 0) {
    text += "no pair of the " + std::to_string(pairs) + " exceeds it";
  } else {
    // The share is a percentage with one decimal: 12 of 1640 pairs gives 0.7 %.
    const double share = static_cast<double>(over) / static_cast<double>(pairs);
    text += countOf(over, pairs) + " pairs exceed it (" + fixed(100.0 * share, 1) +
            " %): " + countOf(judgement.overLimit[0], judgement.pairs[0]) + " along x, " +
            countOf(judgement.overLimit[1], judgement.pairs[1]) + " along y, " +
            countOf(judgement.overLimit[2], judgement.pairs[2]) + " on the diagonals";
  }
  return text + "; the worst is " + fixed(judgement.worstRatio, 2) + " times the limit.";
}

}  // namespace

std::string mapSection(const PageData& page) {
  // A page without a map gets an empty string, so no section appears at all.
  if (!page.map) return {};
  const MapView& map = *page.map;
  // A note replaces the figure here, because mapSurface would return an empty surface for an
  // inconsistent map and an empty map has nothing to draw.
  if (!consistentMap(map) || map.settlement.empty()) {
    return "<section id=\"map\"><h2>Settlement map</h2><p class=\"note\">The map is not drawn: "
           "it has no points, or its points and settlements do not match.</p></section>";
  }
  // The surface is built once and shared by the figure and every section chart, so they all read
  // the same field.
  const MapSurface surface = mapSurface(map);
  const std::vector<BandOutline> bands = bandOutlines(surface, mapLevels(map));
  std::string html = "<section id=\"map\"><h2>Settlement map</h2><figure>" +
                     mapFigureSvg(page, surface, bands) + "<figcaption>" +
                     caption(map, page.units) + "</figcaption></figure>";
  if (map.judgement) html += "<p class=\"map-judgement\">" + judgementLine(*map.judgement) + "</p>";
  for (const MapSectionView& section : map.sections) {
    html += "<figure class=\"map-section-figure\">" +
            sectionChartSvg(surface, section, page.units) + "</figure>";
  }
  return html + "</section>";
}

}  // namespace veldor::html
