#include "html/plan_view.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "html/chart_axes.h"
#include "html/contour_bands.h"
#include "html/markup_text.h"
#include "html/palette.h"
#include "html/plan_region.h"

namespace veldor::html {

namespace {

constexpr double kWidth = 780;
constexpr double kLeft = 64;
constexpr double kTop = 40;
constexpr double kBottom = 52;
constexpr double kLegendWidth = 190;
constexpr double kMaxPlotHeight = 600;

// World coordinates to pixels, one scale for both axes so that the plan is to scale.
struct PlanScale {
  PlanBox box;
  double scale;
  double plotWidth;
  double plotHeight;

  double x(double worldX) const { return kLeft + (worldX - box.xMin) * scale; }
  double y(double worldY) const { return kTop + (box.yMax - worldY) * scale; }
};

std::string px(double value) { return fixed(value, 1); }

PlanBox frameBox(const PageData& page) {
  PlanBox box = drawnRegion(page);
  if (!page.grid.empty()) {
    const GridField& g = page.grid;
    box.include(g.x0, g.y0);
    box.include(g.x0 + (g.nx - 1) * static_cast<double>(g.dx),
                g.y0 + (g.ny - 1) * static_cast<double>(g.dy));
    return box;
  }
  if (box.empty) {
    box.include(-5, -5);
    box.include(5, 5);
    return box;
  }
  return withMargin(box, 0.15, 1.0);
}

PlanScale planScale(const PageData& page) {
  const PlanBox box = frameBox(page);
  const double maxWidth = kWidth - kLeft - kLegendWidth - 16;
  const double scale = std::min(maxWidth / std::max(box.width(), 1e-6),
                                kMaxPlotHeight / std::max(box.height(), 1e-6));
  return {box, scale, box.width() * scale, box.height() * scale};
}

// Labels of the loads stand just above their outline, clear of the points inside.
PlanXY areaLabelAt(const PlanScale& s, const LoadedAreaView& area) {
  double top = area.y + 0.5 * std::fabs(area.xLength);
  if (area.shape != AreaShape::kCircle) {
    top = area.y;
    for (const PlanXY& c : rectangleCorners(area)) top = std::max(top, c.y);
  }
  return {s.x(area.x), s.y(top) - 7};
}

PlanXY pileLabelAt(const PlanScale& s, const PileGroupView& pile) {
  return {s.x(pile.x), s.y(pile.y + 0.5 * std::fabs(pile.yLength)) - 7};
}

void halo(std::string& svg, double x, double y, std::string_view text, std::string_view cls,
          std::string_view anchor = "middle") {
  svg += "<text class=\"halo " + std::string(cls) + "\" x=\"" + px(x) + "\" y=\"" + px(y) +
         "\" text-anchor=\"" + std::string(anchor) + "\">" + escaped(text) + "</text>";
}

void drawAxes(std::string& svg, const PlanScale& s, const PageData& page) {
  const double bottom = kTop + s.plotHeight;
  const int count = static_cast<int>(std::max(3.0, std::min(10.0, s.plotWidth / 70)));
  const Ticks xt = ticksOver(s.box.xMin, s.box.xMax, count);
  const Ticks yt =
      ticksOver(s.box.yMin, s.box.yMax, std::max(3, static_cast<int>(s.plotHeight / 60)));
  const int xd = decimalsForStep(xt.step);
  const int yd = decimalsForStep(yt.step);
  svg += "<g class=\"axes\">";
  svg += "<rect class=\"frame\" x=\"" + px(kLeft) + "\" y=\"" + px(kTop) + "\" width=\"" +
         px(s.plotWidth) + "\" height=\"" + px(s.plotHeight) + "\"/>";
  for (double v : xt.values) {
    const double x = s.x(v);
    svg += "<line class=\"tick\" x1=\"" + px(x) + "\" y1=\"" + px(bottom) + "\" x2=\"" + px(x) +
           "\" y2=\"" + px(bottom + 5) + "\"/>";
    svg += "<text class=\"tick-label\" x=\"" + px(x) + "\" y=\"" + px(bottom + 18) +
           "\" text-anchor=\"middle\">" + fixed(v, xd) + "</text>";
  }
  for (double v : yt.values) {
    const double y = s.y(v);
    svg += "<line class=\"tick\" x1=\"" + px(kLeft - 5) + "\" y1=\"" + px(y) + "\" x2=\"" +
           px(kLeft) + "\" y2=\"" + px(y) + "\"/>";
    svg += "<text class=\"tick-label\" x=\"" + px(kLeft - 8) + "\" y=\"" + px(y + 4) +
           "\" text-anchor=\"end\">" + fixed(v, yd) + "</text>";
  }
  const std::string unit = escaped(page.units.length);
  svg += "<text class=\"axis-title\" x=\"" + px(kLeft + s.plotWidth / 2) + "\" y=\"" +
         px(bottom + 40) + "\" text-anchor=\"middle\">X (" + unit + ")</text>";
  svg += "<text class=\"axis-title\" transform=\"translate(16 " + px(kTop + s.plotHeight / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">Y (" + unit + ")</text>";
  svg += "</g>";
}

void drawBands(std::string& svg, const PlanScale& s, const std::vector<ContourBand>& bands) {
  svg += "<g class=\"contours\">";
  for (std::size_t b = 0; b < bands.size(); ++b) {
    const std::string colour = bandColour(static_cast<int>(b), static_cast<int>(bands.size()));
    std::string d;
    for (const Polygon& piece : bands[b].pieces) {
      for (std::size_t k = 0; k < piece.size(); ++k) {
        d += k == 0 ? 'M' : 'L';
        d += px(s.x(piece[k].x));
        d += ' ';
        d += px(s.y(piece[k].y));
      }
      d += "Z";
    }
    svg += "<path class=\"band\" data-lower=\"" + fixed(bands[b].lower, 6) + "\" data-upper=\"" +
           fixed(bands[b].upper, 6) + "\" fill=\"" + colour + "\" stroke=\"" + colour + "\" d=\"" +
           d + "\"/>";
  }
  svg += "</g>";
}

// A label's extent in pixels, from an estimate of its text width.
struct LabelBox {
  double x0, y0, x1, y1;

  bool overlaps(const LabelBox& o) const {
    return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
};

LabelBox textBox(double x, double baseline, std::size_t characters, double charWidth,
                 bool centred) {
  const double width = static_cast<double>(characters) * charWidth;
  const double left = centred ? x - width / 2 : x;
  return {left, baseline - 10, left + width, baseline + 2};
}

// Which labels fit without covering one another: the point numbers always, each point's
// total when it has room, each load's name with its loading, or its name alone, or nothing
// (the loads table and each outline's tooltip still tell it).
struct LabelPlan {
  std::vector<bool> pointTotal;
  std::vector<int> areaLabel;  // 2 name and loading, 1 name, 0 none
  std::vector<int> pileLabel;
  std::vector<PlanXY> taken;  // centres of the placed labels, for the contour labels
};

std::string areaName(const LoadedAreaView& area) {
  const std::string id(trimmed(area.id));
  return id.empty() ? "(no id)" : id;
}

std::string pileName(const PileGroupView& pile) { return "Pile " + std::to_string(pile.index); }

std::string loadText(float value, std::string_view unit);

LabelPlan placeLabels(const PlanScale& s, const PageData& page) {
  LabelPlan plan;
  std::vector<LabelBox> boxes;
  auto fits = [&](const LabelBox& box) {
    for (const LabelBox& other : boxes) {
      if (box.overlaps(other)) return false;
    }
    return true;
  };
  auto take = [&](const LabelBox& box) {
    boxes.push_back(box);
    plan.taken.push_back({0.5 * (box.x0 + box.x1), 0.5 * (box.y0 + box.y1)});
  };
  for (const PointView& point : page.points) {
    const double x = s.x(point.x);
    const double y = s.y(point.y);
    boxes.push_back({x - 5, y - 5, x + 5, y + 5});
    take(textBox(x + 7, y - 5, std::to_string(point.number).size(), 7.0, false));
  }
  for (const PointView& point : page.points) {
    const std::string total = fixed(point.total, 3) + " " + page.units.settlement;
    const LabelBox box = textBox(s.x(point.x) + 7, s.y(point.y) + 9, total.size(), 6.0, false);
    const bool room = fits(box);
    if (room) take(box);
    plan.pointTotal.push_back(room);
  }
  auto placeLoad = [&](PlanXY at, const std::string& name, const std::string& load) {
    const LabelBox full = textBox(at.x, at.y, name.size() + 1 + load.size(), 7.0, true);
    if (fits(full)) {
      take(full);
      return 2;
    }
    const LabelBox shortBox = textBox(at.x, at.y, name.size(), 7.5, true);
    if (fits(shortBox)) {
      take(shortBox);
      return 1;
    }
    return 0;
  };
  for (const LoadedAreaView& area : page.areas) {
    plan.areaLabel.push_back(
        placeLoad(areaLabelAt(s, area), areaName(area), loadText(area.load, page.units.pressure)));
  }
  for (const PileGroupView& pile : page.piles) {
    plan.pileLabel.push_back(
        placeLoad(pileLabelAt(s, pile), pileName(pile), loadText(pile.load, page.units.force)));
  }
  return plan;
}

// Pixel positions that a contour label should keep clear of: the labels placed and the
// outlines of the areas.
std::vector<PlanXY> labelObstacles(const PlanScale& s, const PageData& page,
                                   const LabelPlan& labels) {
  std::vector<PlanXY> obstacles = labels.taken;
  for (const LoadedAreaView& area : page.areas) {
    // Points along the outline, so that a label does not sit on it.
    if (area.shape == AreaShape::kCircle) {
      const double r = 0.5 * std::fabs(area.xLength);
      for (int k = 0; k < 24; ++k) {
        const double angle = k * (2.0 * 3.14159265358979 / 24);
        obstacles.push_back({s.x(area.x + r * std::cos(angle)), s.y(area.y + r * std::sin(angle))});
      }
    } else {
      const std::vector<PlanXY> corners = rectangleCorners(area);
      for (std::size_t k = 0; k < 4; ++k) {
        const PlanXY& a = corners[k];
        const PlanXY& b = corners[(k + 1) % 4];
        for (int step = 0; step < 6; ++step) {
          const double t = step / 6.0;
          obstacles.push_back({s.x(a.x + t * (b.x - a.x)), s.y(a.y + t * (b.y - a.y))});
        }
      }
    }
  }
  return obstacles;
}

constexpr double kLabelClearance = 14;  // pixels; a label with less room is left out

// Draws the lines into svg and returns their labels, to be drawn above the loads.
std::string drawIsoLines(std::string& svg, const PlanScale& s, const std::vector<IsoLine>& lines,
                         int decimals, const std::string& unit, std::vector<PlanXY> obstacles) {
  svg += "<g class=\"isolines\">";
  std::vector<std::pair<PlanXY, std::string>> labels;
  for (const IsoLine& line : lines) {
    if (line.segments.empty()) continue;
    std::string d;
    PlanXY labelAt{0, 0};
    double bestClearance = -1.0;
    for (const IsoSegment& seg : line.segments) {
      d += 'M';
      d += px(s.x(seg.from.x));
      d += ' ';
      d += px(s.y(seg.from.y));
      d += 'L';
      d += px(s.x(seg.to.x));
      d += ' ';
      d += px(s.y(seg.to.y));
      // The label goes where the line is farthest from everything else already labelled.
      const PlanXY mid{s.x(0.5 * (seg.from.x + seg.to.x)), s.y(0.5 * (seg.from.y + seg.to.y))};
      double clearance = std::min({mid.x - kLeft - 24, kLeft + s.plotWidth - mid.x - 24,
                                   mid.y - kTop - 12, kTop + s.plotHeight - mid.y - 12});
      if (clearance < 0) continue;
      clearance = 1e9;
      for (const PlanXY& o : obstacles) {
        clearance = std::min(clearance, std::hypot(0.5 * (mid.x - o.x), mid.y - o.y));
      }
      if (clearance > bestClearance) {
        bestClearance = clearance;
        labelAt = mid;
      }
    }
    svg += "<path class=\"isoline\" d=\"" + d + "\"/>";
    if (bestClearance >= kLabelClearance) {
      labels.push_back({labelAt, fixed(line.level, decimals) + " " + unit});
      obstacles.push_back(labelAt);
    }
  }
  svg += "</g>";
  // Labels on a white ground, so that no line runs through them.
  std::string markup = "<g class=\"isoline-labels\">";
  for (const auto& [at, label] : labels) {
    const double width = 6.0 * static_cast<double>(label.size()) + 6.0;
    markup += "<rect class=\"isoline-label-ground\" x=\"" + px(at.x - width / 2) + "\" y=\"" +
              px(at.y - 6.5) + "\" width=\"" + px(width) + "\" height=\"13\" rx=\"3\"/>";
    markup += "<text class=\"isoline-label\" x=\"" + px(at.x) + "\" y=\"" + px(at.y + 3.5) +
              "\" text-anchor=\"middle\">" + escaped(label) + "</text>";
  }
  return markup + "</g>";
}

std::string loadText(float value, std::string_view unit) {
  const double magnitude = std::fabs(value);
  const int decimals = magnitude >= 100 ? 0 : magnitude >= 10 ? 1 : 2;
  return fixed(value, decimals) + " " + std::string(unit);
}

void loadLabel(std::string& svg, PlanXY at, int variant, const std::string& name,
               const std::string& load) {
  if (variant == 0) return;
  svg += "<text class=\"halo area-label\" x=\"" + px(at.x) + "\" y=\"" + px(at.y) +
         "\" text-anchor=\"middle\">" + escaped(name);
  if (variant == 2) svg += " <tspan class=\"area-load\">" + escaped(load) + "</tspan>";
  svg += "</text>";
}

void drawAreas(std::string& svg, const PlanScale& s, const PageData& page,
               const LabelPlan& labels) {
  svg += "<g class=\"loads\">";
  for (std::size_t k = 0; k < page.areas.size(); ++k) {
    const LoadedAreaView& area = page.areas[k];
    const std::string id(trimmed(area.id));
    const bool circle = area.shape == AreaShape::kCircle;
    svg += "<g class=\"area\" data-shape=\"" + std::string(circle ? "circle" : "rectangle") +
           "\" data-id=\"" + escaped(id) + "\">";
    std::string outline;
    if (circle) {
      outline = "<circle cx=\"" + px(s.x(area.x)) + "\" cy=\"" + px(s.y(area.y)) + "\" r=\"" +
                px(0.5 * std::fabs(area.xLength) * s.scale) + "\"";
    } else {
      outline = "<polygon points=\"";
      for (const PlanXY& c : rectangleCorners(area))
        outline += px(s.x(c.x)) + "," + px(s.y(c.y)) + " ";
      outline += "\"";
    }
    svg += outline + " class=\"area-halo\"/>" + outline + " class=\"area-outline\"/>";
    loadLabel(svg, areaLabelAt(s, area), labels.areaLabel[k], areaName(area),
              loadText(area.load, page.units.pressure));
    svg += "<title>Area " + escaped(id) + ": " + (circle ? "circle" : "rectangle") + ", load " +
           escaped(loadText(area.load, page.units.pressure)) + " at depth " +
           fixed(area.elevation, 2) + " " + escaped(page.units.length) + "</title></g>";
  }
  for (std::size_t k = 0; k < page.piles.size(); ++k) {
    const PileGroupView& pile = page.piles[k];
    const double x0 = s.x(pile.x - 0.5 * std::fabs(pile.xLength));
    const double y0 = s.y(pile.y + 0.5 * std::fabs(pile.yLength));
    const double w = std::max(std::fabs(pile.xLength) * s.scale, 2.0);
    const double h = std::max(std::fabs(pile.yLength) * s.scale, 2.0);
    svg += "<g class=\"pile\" data-index=\"" + std::to_string(pile.index) + "\">";
    svg += "<rect class=\"pile-outline\" x=\"" + px(x0) + "\" y=\"" + px(y0) + "\" width=\"" +
           px(w) + "\" height=\"" + px(h) + "\"/>";
    loadLabel(svg, pileLabelAt(s, pile), labels.pileLabel[k], pileName(pile),
              loadText(pile.load, page.units.force));
    svg += "<title>Pile group " + std::to_string(pile.index) + ": load " +
           escaped(loadText(pile.load, page.units.force)) + ", top " + fixed(pile.topDepth, 2) +
           ", tip " + fixed(pile.tipDepth, 2) + " " + escaped(page.units.length) + "</title></g>";
  }
  svg += "</g>";
}

void drawPoints(std::string& svg, const PlanScale& s, const PageData& page,
                const LabelPlan& labels) {
  svg += "<g class=\"points\">";
  for (std::size_t k = 0; k < page.points.size(); ++k) {
    const PointView& point = page.points[k];
    const double x = s.x(point.x);
    const double y = s.y(point.y);
    svg += "<g class=\"point\" data-number=\"" + std::to_string(point.number) + "\">";
    svg += "<circle class=\"point-marker\" cx=\"" + px(x) + "\" cy=\"" + px(y) + "\" r=\"4\"/>";
    svg += "<path class=\"point-cross\" d=\"M" + px(x - 2.5) + " " + px(y) + "h5M" + px(x) + " " +
           px(y - 2.5) + "v5\"/>";
    halo(svg, x + 7, y - 5, std::to_string(point.number), "point-label", "start");
    if (labels.pointTotal[k]) {
      halo(svg, x + 7, y + 9, fixed(point.total, 3) + " " + page.units.settlement, "point-total",
           "start");
    }
    svg += "<title>Point " + std::to_string(point.number) + " (" + fixed(point.x, 2) + ", " +
           fixed(point.y, 2) + "): " + fixed(point.total, 3) + " " +
           escaped(page.units.settlement) + "</title></g>";
  }
  svg += "</g>";
}

void drawLegend(std::string& svg, const PlanScale& s, const PageData& page,
                const std::vector<float>& levels, int decimals) {
  double x = kLeft + s.plotWidth + 24;
  double y = kTop;
  svg += "<g class=\"legend\">";
  if (levels.size() >= 2) {
    svg += "<text class=\"legend-title\" x=\"" + px(x) + "\" y=\"" + px(y + 4) +
           "\">Total settlement (" + escaped(page.units.settlement) + ")</text>";
    y += 14;
    const int bands = static_cast<int>(levels.size()) - 1;
    const double h = std::min(22.0, 260.0 / bands);
    for (int b = bands - 1; b >= 0; --b) {
      svg += "<rect class=\"legend-band\" x=\"" + px(x) + "\" y=\"" + px(y) +
             "\" width=\"24\" height=\"" + px(h) + "\" fill=\"" + bandColour(b, bands) + "\"/>";
      svg += "<text class=\"legend-label\" x=\"" + px(x + 30) + "\" y=\"" + px(y + 4) + "\">" +
             fixed(levels[b + 1], decimals) + "</text>";
      y += h;
    }
    svg += "<text class=\"legend-label\" x=\"" + px(x + 30) + "\" y=\"" + px(y + 4) + "\">" +
           fixed(levels.front(), decimals) + "</text>";
    y += 22;
  }
  auto entry = [&](const std::string& symbol, std::string_view label) {
    svg += symbol + "<text class=\"legend-label\" x=\"" + px(x + 30) + "\" y=\"" + px(y + 11) +
           "\">" + escaped(label) + "</text>";
    y += 22;
  };
  if (!page.areas.empty()) {
    entry("<rect class=\"area-halo\" x=\"" + px(x + 1) + "\" y=\"" + px(y + 2) +
              "\" width=\"22\" height=\"12\"/><rect class=\"area-outline\" x=\"" + px(x + 1) +
              "\" y=\"" + px(y + 2) + "\" width=\"22\" height=\"12\"/>",
          "loaded area");
  }
  if (!page.piles.empty()) {
    entry("<rect class=\"pile-outline\" x=\"" + px(x + 1) + "\" y=\"" + px(y + 2) +
              "\" width=\"22\" height=\"12\"/>",
          "pile group footprint");
  }
  if (!page.points.empty()) {
    entry("<circle class=\"point-marker\" cx=\"" + px(x + 12) + "\" cy=\"" + px(y + 8) +
              "\" r=\"4\"/><path class=\"point-cross\" d=\"M" + px(x + 9.5) + " " + px(y + 8) +
              "h5M" + px(x + 12) + " " + px(y + 5.5) + "v5\"/>",
          "settlement point");
  }
  if (levels.size() >= 2) {
    entry("<path class=\"isoline\" d=\"M" + px(x) + " " + px(y + 8) + "h24\"/>", "contour line");
  }
  svg += "</g>";
}

}  // namespace

std::string planViewSvg(const PageData& page) {
  const PlanScale s = planScale(page);
  std::vector<float> levels;
  int decimals = 2;
  if (!page.grid.empty()) {
    const auto [low, high] = std::minmax_element(page.grid.value.begin(), page.grid.value.end());
    if (*high > *low) {
      levels = bandLevels(*low, *high, 8);
      decimals = decimalsForStep(static_cast<double>(levels[1]) - levels[0]);
      decimals = std::min(decimals, 4);
    }
  }
  const double height = std::max(kTop + s.plotHeight + kBottom, kTop + 420.0);
  std::string svg = "<svg class=\"plan-view\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                    px(kWidth) + " " + px(height) +
                    "\" role=\"img\" aria-labelledby=\"plan-title\">";
  svg += "<title id=\"plan-title\">Plan view with settlement contours</title>";
  svg += "<text class=\"figure-title\" x=\"" + px(kLeft) + "\" y=\"22\">Plan view";
  if (!levels.empty()) svg += " and total settlement contours";
  svg += " (to scale, " + escaped(page.units.length) + ")</text>";
  svg +=
      "<defs><pattern id=\"pile-hatch\" width=\"6\" height=\"6\" "
      "patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\"><rect width=\"6\" "
      "height=\"6\" fill=\"#ffffff\" fill-opacity=\"0.55\"/><line x1=\"0\" y1=\"0\" "
      "x2=\"0\" y2=\"6\" stroke=\"#222\" stroke-width=\"1.4\"/></pattern></defs>";
  svg += "<clipPath id=\"plan-clip\"><rect x=\"" + px(kLeft) + "\" y=\"" + px(kTop) +
         "\" width=\"" + px(s.plotWidth) + "\" height=\"" + px(s.plotHeight) + "\"/></clipPath>";
  svg += "<g clip-path=\"url(#plan-clip)\">";
  const LabelPlan labels = placeLabels(s, page);
  std::string isoLabels;
  if (!levels.empty()) {
    drawBands(svg, s, fillBands(page.grid, levels));
    isoLabels = drawIsoLines(svg, s, isoLines(page.grid, {levels.begin() + 1, levels.end() - 1}),
                             decimals, page.units.settlement, labelObstacles(s, page, labels));
  }
  drawAreas(svg, s, page, labels);
  svg += isoLabels;
  drawPoints(svg, s, page, labels);
  svg += "</g>";
  drawAxes(svg, s, page);
  drawLegend(svg, s, page, levels, decimals);
  svg += "</svg>";
  return svg;
}

}  // namespace veldor::html
