/*
 * Turns drawn loads into SVG marks, label text and candidate label positions, hover titles and
 * legend symbols, mapping plan coordinates to pixels through PlanScale. A point load becomes a dot
 * and a line load a stroke; outline loads become a filled polygon. Strips and long embankments are
 * built as bands around the centreline reaching past the plot and then clipped to the plot's box,
 * while a finite embankment is drawn from its closed outline. Styles are inline attribute strings
 * chosen by kind.
 */
#include "html/drawn_load_marks.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "html/drawn_shapes.h"
#include "html/markup_text.h"

namespace veldor::html {

namespace {

std::string px(double value) { return fixed(value, 1); }

// Each x,y pair ends in a space, which SVG's points list accepts.
std::string pointsOf(const PlanScale& s, const Polygon& polygon) {
  std::string points;
  for (const PlanXY& p : polygon) points += px(s.x(p.x)) + "," + px(s.y(p.y)) + " ";
  return points;
}

std::string outlineOf(const PlanScale& s, const Polygon& polygon, std::string_view style) {
  return "<polygon class=\"drawn-outline\" points=\"" + pointsOf(s, polygon) + "\" " +
         std::string(style) + "/>";
}

// A line parallel to the centreline at offset, cut to the plot; an empty string when the load has
// no centreline or the line misses the box.
std::string lineOf(const PlanScale& s, const DrawnLoad& load, double offset, std::string_view cls,
                   std::string_view style) {
  const std::optional<IsoSegment> across = lineAcross(load, offset, s.box);
  const std::optional<IsoSegment> seen = across ? clippedToBox(*across, s.box) : std::nullopt;
  if (!seen) return {};
  return "<path class=\"" + std::string(cls) + "\" d=\"M" + px(s.x(seen->from.x)) + " " +
         px(s.y(seen->from.y)) + "L" + px(s.x(seen->to.x)) + " " + px(s.y(seen->to.y)) + "\" " +
         std::string(style) + "/>";
}

constexpr std::string_view kPolygonStyle =
    "fill=\"#2f6db5\" fill-opacity=\"0.16\" stroke=\"#1d4f8a\" stroke-width=\"1.6\"";
constexpr std::string_view kFillStyle =
    "fill=\"#b07a2e\" fill-opacity=\"0.3\" stroke=\"#7a4f14\" stroke-width=\"1.6\"";
constexpr std::string_view kExcavationStyle =
    "fill=\"url(#excavation-hatch)\" stroke=\"#8c2f1f\" stroke-width=\"1.6\" "
    "stroke-dasharray=\"6 3\"";
constexpr std::string_view kStripStyle =
    "fill=\"#6a3d9a\" fill-opacity=\"0.2\" stroke=\"#4b2a70\" stroke-width=\"1.4\"";
constexpr std::string_view kEmbankmentStyle =
    "fill=\"#5b8c3a\" fill-opacity=\"0.22\" stroke=\"none\"";
constexpr std::string_view kCrestFillStyle =
    "fill=\"#5b8c3a\" fill-opacity=\"0.25\" stroke=\"none\"";
constexpr std::string_view kToeStyle =
    "fill=\"none\" stroke=\"#3d6b22\" stroke-width=\"1.4\" stroke-dasharray=\"6 3\"";
constexpr std::string_view kCrestStyle = "fill=\"none\" stroke=\"#3d6b22\" stroke-width=\"1.8\"";

// Fill and excavation have their own styles; every other kind gets the blue polygon style.
std::string_view outlineStyle(std::int32_t kind) {
  return kind == kFillLoad         ? kFillStyle
         : kind == kExcavationLoad ? kExcavationStyle
                                   : kPolygonStyle;
}

// Three vertices give "(0.00, 0.00), (4.00, 0.00) and (4.00, 3.00)"; two are joined by "and"
// alone; one stands by itself.
std::string vertexList(const DrawnLoad& load) {
  std::string list;
  for (std::size_t k = 0; k < load.vertices.size(); ++k) {
    if (k > 0) list += k + 1 == load.vertices.size() ? " and " : ", ";
    list += '(';
    list += fixed(load.vertices[k].x, 2);
    list += ", ";
    list += fixed(load.vertices[k].y, 2);
    list += ')';
  }
  return list;
}

}  // namespace

std::string drawnName(const DrawnLoadView& drawn) {
  // The id is trimmed first, so one of only blanks also gives "(no id)".
  const std::string id(trimmed(drawn.load.id));
  return id.empty() ? "(no id)" : id;
}

// Point and line loads show their force, the line's per length; every kind not tested here shows
// its pressure on the plane.
std::string drawnLoadText(const DrawnLoadView& drawn, const UnitNames& units) {
  if (drawn.load.kind == kExcavationLoad)
    return "dug " + fixed(drawn.load.depth, 2) + " " + units.length;
  if (drawn.load.kind == kPointLoad) return fixed(drawn.load.force, 1) + " " + units.force;
  if (drawn.load.kind == kLineLoad)
    return fixed(drawn.load.force, 1) + " " + units.force + "/" + units.length;
  return loadText(static_cast<float>(drawn.planePressure), units.pressure);
}

std::vector<PlanXY> drawnLabelCandidates(const PlanScale& s, const DrawnLoad& load) {
  std::vector<PlanXY> candidates;
  // A long load's candidates sit on the visible part of its centreline, the baseline 4 px lower;
  // none if no part of it is visible.
  if (isLongLoad(load)) {
    const std::optional<IsoSegment> across = lineAcross(load, 0, s.box);
    const std::optional<IsoSegment> seen = across ? clippedToBox(*across, s.box) : std::nullopt;
    if (!seen) return candidates;
    for (double t : {0.5, 1.0 / 3, 2.0 / 3}) {
      candidates.push_back({s.x(seen->from.x + t * (seen->to.x - seen->from.x)),
                            s.y(seen->from.y + t * (seen->to.y - seen->from.y)) + 4});
    }
    return candidates;
  }
  PlanBox outline;
  for (const PlanVertex& v : load.vertices) outline.include(v.x, v.y);
  // A load without vertices gets no candidates.
  if (outline.empty) return candidates;
  const double middle = s.x(0.5 * (outline.xMin + outline.xMax));
  // The same offsets in pixels set the baseline off the yMax edge (7 px) and off the yMin edge (16
  // px).
  candidates.push_back({middle, s.y(outline.yMax) - 7});
  candidates.push_back({middle, s.y(outline.yMin) + 16});
  candidates.push_back({middle, s.y(0.5 * (outline.yMin + outline.yMax)) + 4});
  return candidates;
}

std::string drawnShape(const PlanScale& s, const DrawnLoad& load) {
  // A point or line load with any other vertex count falls through to the outline drawing below.
  if (load.kind == kPointLoad && load.vertices.size() == 1) {
    return "<circle class=\"drawn-mark\" cx=\"" + px(s.x(load.vertices[0].x)) + "\" cy=\"" +
           px(s.y(load.vertices[0].y)) + "\" r=\"4\" " + std::string(kStripStyle) + "/>";
  }
  if (load.kind == kLineLoad && load.vertices.size() == 2) {
    return "<path class=\"drawn-mark\" d=\"M" + px(s.x(load.vertices[0].x)) + " " +
           px(s.y(load.vertices[0].y)) + "L" + px(s.x(load.vertices[1].x)) + " " +
           px(s.y(load.vertices[1].y)) + "\" " + std::string(kCrestStyle) + "/>";
  }
  // For width 10, side slope 2 and height 3: crest 5 and toe 6, so the fill outline is 11 wide on
  // each side of the centreline and reaches 6 past each end, and the crest polygon is 5 on each
  // side.
  if (load.kind == kEmbankmentLoad && load.finite == 1) {
    const double crest = 0.5 * std::fabs(load.width);
    const double toe = halfWidthOf(load) - crest;
    std::string shape =
        outlineOf(s, finiteEmbankmentOutline(load, crest + toe, toe), kEmbankmentStyle);
    const Polygon top = finiteEmbankmentOutline(load, crest, 0.0);
    if (!top.empty())
      shape += "<polygon class=\"drawn-crest-fill\" points=\"" + pointsOf(s, top) + "\" " +
               std::string(kCrestFillStyle) + "/>";
    return shape;
  }
  if (!isLongLoad(load)) {
    Polygon outline;
    for (const PlanVertex& v : load.vertices) outline.push_back({v.x, v.y});
    return outlineOf(s, outline, outlineStyle(load.kind));
  }
  const double crest = 0.5 * std::fabs(load.width);
  // A strip's band runs from crest on the left to crest on the right of the centreline, across the
  // whole box before clipping.
  if (load.kind == kStripLoad) {
    const Polygon band = clippedToBox(bandAcross(load, crest, -crest, s.box), s.box);
    return band.empty() ? std::string() : outlineOf(s, band, kStripStyle);
  }
  // The toe is the full half width with the slope's run; the fill, then the crest and then the toe
  // and crest lines are written in turn, so each paints over those before it.
  const double toe = halfWidthOf(load);
  std::string shape;
  const Polygon fill = clippedToBox(bandAcross(load, toe, -toe, s.box), s.box);
  if (!fill.empty()) shape += outlineOf(s, fill, kEmbankmentStyle);
  const Polygon top = clippedToBox(bandAcross(load, crest, -crest, s.box), s.box);
  if (!top.empty()) {
    shape += "<polygon class=\"drawn-crest-fill\" points=\"" + pointsOf(s, top) + "\" " +
             std::string(kCrestFillStyle) + "/>";
  }
  for (double side : {1.0, -1.0}) shape += lineOf(s, load, side * toe, "drawn-toe", kToeStyle);
  for (double side : {1.0, -1.0})
    shape += lineOf(s, load, side * crest, "drawn-crest", kCrestStyle);
  return shape;
}

std::string drawnTitle(const DrawnLoadView& drawn, const UnitNames& units) {
  const DrawnLoad& load = drawn.load;
  const std::string& length = units.length;
  // The unit weight is in kN/m³ when lengths are in m, otherwise lb/ft³.
  const std::string weight = units.length == "m" ? "kN/m\u00b3" : "lb/ft\u00b3";
  const std::string pressure = loadText(static_cast<float>(drawn.planePressure), units.pressure);
  std::string text = "Drawn load " + std::string(trimmed(load.id)) + ": " +
                     std::string(drawnKindName(load.kind)) + ", ";
  switch (load.kind) {
    case kFillLoad:
      text += "unit weight " + fixed(load.unitWeight, 2) + " " + weight + " \u00d7 height " +
              fixed(load.height, 2) + " " + length + ", " + pressure;
      break;
    case kExcavationLoad:
      text += "the soil removed down to its depth, " + pressure;
      break;
    case kStripLoad:
      text += fixed(load.width, 2) + " " + length + " wide, " + pressure +
              " on its left edge rising by " +
              loadText(static_cast<float>(load.pressureRise), units.pressure) +
              " to its right edge";
      break;
    case kEmbankmentLoad:
      text += "crest " + fixed(load.width, 2) + " " + length + " wide, side slope " +
              fixed(load.sideSlope, 2) + " (H:V), unit weight " + fixed(load.unitWeight, 2) + " " +
              weight + " \u00d7 height " + fixed(load.height, 2) + " " + length + ", " + pressure +
              " on its crest" + (load.finite == 1 ? ", sloped at its ends" : "");
      break;
    case kPointLoad:
      text += "force " + fixed(load.force, 2) + " " + units.force;
      break;
    case kLineLoad:
      text += "force " + fixed(load.force, 2) + " " + units.force + " per " + length;
      break;
    default:
      text += pressure;
  }
  // A long load lists the centreline's vertices, any other its outline's.
  text += " at depth " + fixed(load.depth, 2) + " " + length + "; " +
          (isLongLoad(load) ? "centreline through " : "vertices ") + vertexList(load) + " " +
          length;
  // The whole text is escaped once here, so its parts are built raw.
  return escaped(text);
}

// An embankment's symbol stacks its fill, crest band, dashed toe lines and solid crest lines; any
// other kind gets a 22 by 12 rectangle inset in the 24 by 16 space, a strip in the strip style.
std::string drawnLegendSymbol(std::int32_t kind, double x, double y) {
  if (kind == kEmbankmentLoad) {
    return "<rect x=\"" + px(x) + "\" y=\"" + px(y + 1) + "\" width=\"24\" height=\"14\" " +
           std::string(kEmbankmentStyle) + "/><rect x=\"" + px(x) + "\" y=\"" + px(y + 5) +
           "\" width=\"24\" height=\"6\" " + std::string(kCrestFillStyle) + "/><path d=\"M" +
           px(x) + " " + px(y + 1) + "h24M" + px(x) + " " + px(y + 15) + "h24\" " +
           std::string(kToeStyle) + "/><path d=\"M" + px(x) + " " + px(y + 5) + "h24M" + px(x) +
           " " + px(y + 11) + "h24\" " + std::string(kCrestStyle) + "/>";
  }
  return "<rect x=\"" + px(x + 1) + "\" y=\"" + px(y + 2) + "\" width=\"22\" height=\"12\" " +
         std::string(kind == kStripLoad ? kStripStyle : outlineStyle(kind)) + "/>";
}

// True when at least one drawn load on the page has the kind.
bool hasDrawnKind(const PageData& page, std::int32_t kind) {
  return std::any_of(page.drawnLoads.begin(), page.drawnLoads.end(),
                     [kind](const DrawnLoadView& d) { return d.load.kind == kind; });
}

}  // namespace veldor::html
