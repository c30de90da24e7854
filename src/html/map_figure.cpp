#include "html/map_figure.h"

#include <algorithm>
#include <cmath>

#include "html/chart_axes.h"
#include "html/drawn_load_marks.h"
#include "html/drawn_shapes.h"
#include "html/label_layout.h"
#include "html/markup_text.h"
#include "html/palette.h"
#include "html/plan_axes.h"
#include "html/plan_outlines.h"
#include "html/plan_region.h"
#include "html/plan_scale.h"
#include "html/svg_parts.h"
#include "model/value_text.h"

namespace veldor::html {

namespace {

constexpr double kWidth = 780;
constexpr double kLegendWidth = 190;
constexpr double kMaxPlotHeight = 560;
constexpr double kBottom = 52;

PlanScale mapScale(const MapSurface& surface) {
  PlanBox box;
  for (const PlanXY& p : surface.node) box.include(p.x, p.y);
  if (box.empty) box.include(0, 0);
  box = withMargin(box, 0.04, 0.5);
  const double scale = std::min((kWidth - kPlanLeft - kLegendWidth - 16) / box.width(),
                                kMaxPlotHeight / box.height());
  return {box, scale, box.width() * scale, box.height() * scale, false};
}

int levelDecimals(const std::vector<BandOutline>& bands) {
  if (bands.empty()) return 2;
  return std::min(decimalsForStep(static_cast<double>(bands[0].upper) - bands[0].lower), 4);
}

// A ring as path data, simplified to what shows at a quarter of a pixel.
std::string ringPath(const PlanScale& s, const Polygon& ring) {
  PixelLine pixels;
  pixels.reserve(ring.size() + 1);
  for (const PlanXY& p : ring) pixels.push_back({s.x(p.x), s.y(p.y)});
  pixels.push_back(pixels.front());
  pixels = simplified(pixels);
  pixels.pop_back();
  if (pixels.size() < 3) return {};
  std::string d;
  for (std::size_t k = 0; k < pixels.size(); ++k) {
    d += k == 0 ? 'M' : 'L';
    d += px(pixels[k].first) + " " + px(pixels[k].second);
  }
  return d + "Z";
}

void drawBands(std::string& svg, const PlanScale& s, const std::vector<BandOutline>& bands) {
  svg += "<g class=\"map-bands\">";
  for (std::size_t b = 0; b < bands.size(); ++b) {
    std::string d;
    for (const BandArea& area : bands[b].areas) {
      d += ringPath(s, area.outer);
      for (const Polygon& hole : area.holes) d += ringPath(s, hole);
    }
    if (d.empty()) continue;
    const std::string colour = bandColour(static_cast<int>(b), static_cast<int>(bands.size()));
    svg += "<path class=\"map-band\" data-lower=\"" + fixed(bands[b].lower, 6) +
           "\" data-upper=\"" + fixed(bands[b].upper, 6) + "\" fill=\"" + colour + "\" stroke=\"" +
           colour + "\" fill-rule=\"evenodd\" d=\"" + d + "\"/>";
  }
  svg += "</g>";
}

void drawExtent(std::string& svg, const PlanScale& s, const MapSurface& surface) {
  if (!surface.grid()) return;
  const std::size_t nx = static_cast<std::size_t>(surface.countX);
  const std::size_t last = surface.node.size() - 1;
  svg += "<polygon class=\"map-extent\" points=\"";
  for (std::size_t k : {std::size_t{0}, nx - 1, last, last + 1 - nx}) {
    svg += px(s.x(surface.node[k].x)) + "," + px(s.y(surface.node[k].y)) + " ";
  }
  svg += "\"/>";
}

void drawLoads(std::string& svg, const PlanScale& s, const PageData& page) {
  svg += "<g class=\"map-loads\">";
  for (const DrawnLoadView& drawn : page.drawnLoads) {
    svg += "<g class=\"drawn-load\" data-kind=\"" + std::string(drawnKindName(drawn.load.kind)) +
           "\" data-id=\"" + escaped(trimmed(drawn.load.id)) + "\">" + drawnShape(s, drawn.load) +
           "<title>" + drawnTitle(drawn, page.units) + "</title></g>";
  }
  for (const LoadedAreaView& area : page.areas) {
    const bool circle = area.shape == AreaShape::kCircle;
    const std::string outline = areaOutlineOpening(s, area);
    svg += "<g class=\"area\" data-shape=\"" + std::string(circle ? "circle" : "rectangle") +
           "\" data-id=\"" + escaped(trimmed(area.id)) + "\">" + outline +
           " class=\"area-halo\"/>" + outline + " class=\"area-outline\"/><title>Area " +
           escaped(trimmed(area.id)) + "</title></g>";
  }
  for (const PileGroupView& pile : page.piles) {
    svg += "<g class=\"pile\" data-index=\"" + std::to_string(pile.index) + "\">" +
           pileOutline(s, pile) + "<title>Pile group " + std::to_string(pile.index) +
           "</title></g>";
  }
  svg += "</g>";
}

std::string planPoint(double x, double y) {
  return std::string("(") + fixed(x, 2) + ", " + fixed(y, 2) + ")";
}

void drawSections(std::string& svg, const PlanScale& s, const MapView& map, LabelLayout& layout) {
  for (const MapSectionView& section : map.sections) {
    const double x1 = s.x(section.fromX), y1 = s.y(section.fromY);
    const double x2 = s.x(section.toX), y2 = s.y(section.toY);
    const std::string id = escaped(trimmed(section.id));
    svg += "<g class=\"map-section\" data-id=\"" + id + "\">";
    svg += "<line class=\"map-section-line\" x1=\"" + px(x1) + "\" y1=\"" + px(y1) + "\" x2=\"" +
           px(x2) + "\" y2=\"" + px(y2) + "\"/>";
    // The id stands beyond each end, away from the other end.
    const double length = std::max(std::hypot(x2 - x1, y2 - y1), 1e-9);
    const double ux = (x2 - x1) / length, uy = (y2 - y1) / length;
    const std::string names[2] = {std::string(trimmed(section.id)),
                                  std::string(trimmed(section.id)) + "\u2032"};
    const double ends[2][3] = {{x1, y1, -1}, {x2, y2, 1}};
    for (int e = 0; e < 2; ++e) {
      const double x = ends[e][0] + ends[e][2] * 10 * ux;
      const double y = ends[e][1] + ends[e][2] * 10 * uy + 4;
      if (!layout.place(textExtent(x, y, names[e], 12, true, TextAnchor::kMiddle))) continue;
      svg += "<text class=\"halo map-section-label\" x=\"" + px(x) + "\" y=\"" + px(y) +
             "\" text-anchor=\"middle\">" + escaped(names[e]) + "</text>";
    }
    svg += "<title>Section " + id + " from " + planPoint(section.fromX, section.fromY) + " to " +
           planPoint(section.toX, section.toY) + "</title></g>";
  }
}

std::string ratioText(double distortion) {
  if (!(distortion > 0)) return "0";
  return "1/" + fixed(1.0 / distortion, 0);
}

void drawWorst(std::string& svg, const PlanScale& s, const MapView& map, LabelLayout& layout) {
  for (const MapPairView& pair : map.worst) {
    const double x1 = s.x(pair.x1), y1 = s.y(pair.y1);
    const double x2 = s.x(pair.x2), y2 = s.y(pair.y2);
    const std::string ratio = ratioText(pair.value);
    // Against a limit, a pair within it is drawn dashed.
    const bool within = map.judgement && !pair.overLimit;
    svg += std::string("<g class=\"worst-pair") +
           (map.judgement ? (within ? " within-limit" : " over-limit") : "") + "\" data-value=\"" +
           valueText(pair.value) + "\">";
    svg += "<line class=\"worst-line\" x1=\"" + px(x1) + "\" y1=\"" + px(y1) + "\" x2=\"" + px(x2) +
           "\" y2=\"" + px(y2) + (within ? "\" stroke-dasharray=\"5 3\"/>" : "\"/>");
    for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
      svg += "<circle class=\"worst-end\" cx=\"" + px(x) + "\" cy=\"" + px(y) + "\" r=\"2.5\"/>";
    }
    // The label beside the middle of the line, above it or else below it.
    const double mx = 0.5 * (x1 + x2), my = 0.5 * (y1 + y2);
    for (double y : {my - 6, my + 15}) {
      if (!layout.place(textExtent(mx, y, ratio, 11, true, TextAnchor::kMiddle))) continue;
      svg += "<text class=\"halo worst-label\" x=\"" + px(mx) + "\" y=\"" + px(y) +
             "\" text-anchor=\"middle\">" + ratio + "</text>";
      break;
    }
    svg += "<title>Angular distortion " + ratio + " (" + fixed(pair.value, 6) + ") between " +
           planPoint(pair.x1, pair.y1) + " and " + planPoint(pair.x2, pair.y2);
    if (map.judgement) {
      svg += std::string(pair.overLimit ? ", above" : ", within") + " the limit " +
             ratioText(map.judgement->limit);
    }
    svg += "</title></g>";
  }
}

// The band colours from the highest down, each with its levels, then the marks' symbols.
double drawLegend(std::string& svg, const PlanScale& s, const PageData& page,
                  const std::vector<BandOutline>& bands) {
  const double x = kPlanLeft + s.plotWidth + 24;
  double y = kPlanTop;
  const int decimals = levelDecimals(bands);
  svg += "<g class=\"legend\"><text class=\"legend-title\" x=\"" + px(x) + "\" y=\"" + px(y + 4) +
         "\">Total settlement (" + escaped(page.units.settlement) + ")</text>";
  y += 14;
  const int count = static_cast<int>(bands.size());
  const double h = count > 0 ? std::min(22.0, 260.0 / count) : 0;
  for (int b = count - 1; b >= 0; --b) {
    svg += "<rect class=\"legend-band\" x=\"" + px(x) + "\" y=\"" + px(y) +
           "\" width=\"24\" height=\"" + px(h) + "\" fill=\"" + bandColour(b, count) + "\"/>";
    svg += "<text class=\"legend-label map-legend-label\" x=\"" + px(x + 30) + "\" y=\"" +
           px(y + 4) + "\">" + fixed(bands[b].upper, decimals) + "</text>";
    y += h;
  }
  if (count > 0) {
    svg += "<text class=\"legend-label map-legend-label\" x=\"" + px(x + 30) + "\" y=\"" +
           px(y + 4) + "\">" + fixed(bands.front().lower, decimals) + "</text>";
  }
  y += 22;
  auto entry = [&](const std::string& symbol, const char* label) {
    svg += symbol + "<text class=\"legend-label\" x=\"" + px(x + 30) + "\" y=\"" + px(y + 11) +
           "\">" + label + "</text>";
    y += 22;
  };
  if (!page.map->worst.empty()) {
    entry("<line class=\"worst-line\" x1=\"" + px(x) + "\" y1=\"" + px(y + 8) + "\" x2=\"" +
              px(x + 24) + "\" y2=\"" + px(y + 8) + "\"/>",
          "worst angular distortion");
  }
  if (!page.map->sections.empty()) {
    entry("<line class=\"map-section-line\" x1=\"" + px(x) + "\" y1=\"" + px(y + 8) + "\" x2=\"" +
              px(x + 24) + "\" y2=\"" + px(y + 8) + "\"/>",
          "section");
  }
  if (!page.areas.empty()) {
    const std::string box =
        "x=\"" + px(x + 1) + "\" y=\"" + px(y + 2) + "\" width=\"22\" height=\"12\"/>";
    entry("<rect class=\"area-halo\" " + box + "<rect class=\"area-outline\" " + box,
          "loaded area");
  }
  svg += "</g>";
  return y;
}

}  // namespace

std::string mapFigureSvg(const PageData& page, const MapSurface& surface,
                         const std::vector<BandOutline>& bands) {
  const PlanScale s = mapScale(surface);
  std::string svg = "<title id=\"map-title\">Settlement map</title>";
  svg += "<text class=\"figure-title\" x=\"" + px(kPlanLeft) +
         "\" y=\"22\">Total settlement map (to scale, " + escaped(page.units.length) + ")</text>";
  svg += "<clipPath id=\"map-clip\"><rect x=\"" + px(kPlanLeft) + "\" y=\"" + px(kPlanTop) +
         "\" width=\"" + px(s.plotWidth) + "\" height=\"" + px(s.plotHeight) + "\"/></clipPath>";
  svg += "<g clip-path=\"url(#map-clip)\">";
  drawBands(svg, s, bands);
  drawExtent(svg, s, surface);
  drawLoads(svg, s, page);
  LabelLayout layout(s.frame());
  drawSections(svg, s, *page.map, layout);
  drawWorst(svg, s, *page.map, layout);
  svg += "</g>";
  planAxes(svg, s, page.units.length);
  const double legendBottom = drawLegend(svg, s, page, bands);
  const double height = std::max(kPlanTop + s.plotHeight + kBottom, legendBottom + 8);
  return "<svg class=\"map-view\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
         px(kWidth) + " " + px(height) + "\" role=\"img\" aria-labelledby=\"map-title\">" + svg +
         "</svg>";
}

}  // namespace veldor::html
