#include "html/stress_state_chart.h"

#include <algorithm>
#include <functional>

#include "html/chart_axes.h"
#include "html/markup_text.h"
#include "html/svg_parts.h"

namespace veldor::html {

namespace {

constexpr double kWidth = 780;
constexpr double kTop = 34;
constexpr double kPlotHeight = 340;
constexpr double kBottom = kTop + kPlotHeight;
constexpr double kLeft = 64;
constexpr double kRight = 544;
constexpr double kLegendLeft = 562;
constexpr double kHeight = kBottom + 56;

double topOf(const SublayerStressView& s) { return s.depth - 0.5 * s.thickness; }
double bottomOf(const SublayerStressView& s) { return s.depth + 0.5 * s.thickness; }

// A band across the plot from depth top to bottom (held within the axis); false when nothing
// of it is shown.
bool band(std::string& svg, const AxisMap& depth, double top, double bottom, double bottomDepth,
          const char* cls) {
  top = std::clamp(top, 0.0, bottomDepth);
  bottom = std::clamp(bottom, 0.0, bottomDepth);
  if (bottom <= top) return false;
  svg += "<rect class=\"" + std::string(cls) + "\" x=\"" + px(kLeft) + "\" y=\"" + px(depth(top)) +
         "\" width=\"" + px(kRight - kLeft) + "\" height=\"" + px(depth(bottom) - depth(top)) +
         "\"/>";
  return true;
}

// The soil layers in the greys of the profile beside, where the analysis uses them, and the
// soil below the last sublayer that none covers.
void layerBands(std::string& svg, const PageData& page, const AxisMap& depth, double bottomDepth) {
  std::size_t drawn = 0;
  double analysedEnd = 0.0, inputEnd = 0.0;
  for (const SoilLayerView& layer : page.layers) {
    inputEnd = std::max<double>(inputEnd, layer.bottom);
    if (!layer.analysed) continue;
    analysedEnd = std::max<double>(analysedEnd, layer.analysedBottom);
    const char* cls = drawn % 2 == 0 ? "layer layer-even" : "layer layer-odd";
    if (band(svg, depth, layer.analysedTop, layer.analysedBottom, bottomDepth, cls)) ++drawn;
  }
  band(svg, depth, analysedEnd, inputEnd, bottomDepth, "layer not-analysed");
}

using Runs = std::vector<std::pair<std::size_t, std::size_t>>;  // [first, last) of each run

Runs runsWhere(const std::vector<SublayerStressView>& states,
               const std::function<bool(const SublayerStressView&)>& holds) {
  Runs runs;
  for (std::size_t s = 0; s < states.size(); ++s) {
    if (!holds(states[s])) continue;
    if (!runs.empty() && runs.back().second == s) {
      runs.back().second = s + 1;
    } else {
      runs.emplace_back(s, s + 1);
    }
  }
  return runs;
}

// One value of a run of sublayers through their centres, carried to the top of the first and
// the bottom of the last.
PixelLine across(const std::vector<SublayerStressView>& states, std::size_t first, std::size_t last,
                 const AxisMap& stress, const AxisMap& depth, double SublayerStressView::*value) {
  PixelLine xy{{stress(states[first].*value), depth(topOf(states[first]))}};
  for (std::size_t s = first; s < last; ++s)
    xy.emplace_back(stress(states[s].*value), depth(states[s].depth));
  xy.emplace_back(stress(states[last - 1].*value), depth(bottomOf(states[last - 1])));
  return xy;
}

// The area between the effective stress in place and the final one over each run of unloaded
// sublayers.
void unloadedAreas(std::string& svg, const std::vector<SublayerStressView>& states,
                   const Runs& runs, const AxisMap& stress, const AxisMap& depth) {
  for (const auto& [first, last] : runs) {
    PixelLine outline = simplified(
        across(states, first, last, stress, depth, &SublayerStressView::effectiveStress));
    const PixelLine after = simplified(
        across(states, first, last, stress, depth, &SublayerStressView::finalEffectiveStress));
    outline.insert(outline.end(), after.rbegin(), after.rend());
    svg += "<polygon class=\"unloaded\" data-top=\"" + fixed(topOf(states[first]), 2) +
           "\" data-bottom=\"" + fixed(bottomOf(states[last - 1]), 2) + "\" points=\"";
    for (const auto& [x, y] : outline) svg += px(x) + "," + px(y) + " ";
    svg += "\"/>";
  }
}

// The preconsolidation pressure of each run of sublayers where it differs from the effective
// stress: a line through their centres, or across the thickness of a lone one.
void preconsolidation(std::string& svg, const std::vector<SublayerStressView>& states,
                      const Runs& runs, const AxisMap& stress, const AxisMap& depth) {
  for (const auto& [first, last] : runs) {
    if (last - first == 1) {
      const double x = stress(states[first].preconsolidation);
      line(svg, x, depth(topOf(states[first])), x, depth(bottomOf(states[first])),
           "preconsolidation-line");
      continue;
    }
    PixelLine xy;
    for (std::size_t s = first; s < last; ++s)
      xy.emplace_back(stress(states[s].preconsolidation), depth(states[s].depth));
    svg += polyline(xy, "preconsolidation-line");
  }
}

void legend(std::string& svg, bool withPreconsolidation, bool withUnloaded) {
  double y = kTop + 10;
  auto entry = [&](const std::string& symbol, const std::string& label) {
    svg += symbol;
    text(svg, kLegendLeft + 28, y + 4, label, "legend-label");
    y += 20;
  };
  auto stroke = [&](const char* cls) {
    return "<path class=\"" + std::string(cls) + "\" d=\"M" + px(kLegendLeft) + " " + px(y) +
           "h22\"/>";
  };
  entry(stroke("total-stress-line"), "\u03c3v0 total stress");
  entry(stroke("pore-pressure-line"), "u0 pore pressure");
  entry(stroke("effective-stress-line"), "\u03c3\u2032v0 effective stress");
  if (withPreconsolidation)
    entry(stroke("preconsolidation-line"), "\u03c3\u2032p preconsolidation");
  entry(stroke("final-stress-line"), "\u03c3\u2032f after loading");
  if (withUnloaded) {
    entry("<rect class=\"unloaded\" x=\"" + px(kLegendLeft) + "\" y=\"" + px(y - 6) +
              "\" width=\"22\" height=\"12\"/>",
          "unloaded: \u03c3\u2032f below \u03c3\u2032v0");
  }
}

}  // namespace

bool chartsStressStates(const PageData& page) {
  return std::any_of(page.points.begin(), page.points.end(),
                     [](const PointView& p) { return !p.stressStates.empty(); });
}

std::string stressStateChartSvg(const PageData& page, const PointView& point) {
  const std::vector<SublayerStressView>& states = point.stressStates;
  if (states.empty()) return {};

  double bottomDepth = bottomOf(states.back());
  for (const SoilLayerView& layer : page.layers)
    bottomDepth = std::max<double>(bottomDepth, layer.bottom);
  const Ticks depthTicks = ticksAround(0.0, bottomDepth, 6);
  const AxisMap depth{0.0, std::max(bottomDepth, depthTicks.values.back()), kTop, kBottom};

  double low = 0.0, high = 0.0;
  for (const SublayerStressView& s : states) {
    for (double v : {s.totalStress, s.porePressure, s.effectiveStress, s.preconsolidation,
                     s.finalEffectiveStress}) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  }
  const Ticks stressTicks = ticksAround(low, high, 5);
  const AxisMap stress{std::min(low, stressTicks.values.front()),
                       std::max(high, stressTicks.values.back()), kLeft, kRight};

  const Runs unloaded = runsWhere(states, [](const SublayerStressView& s) {
    return s.finalEffectiveStress < s.effectiveStress;
  });
  const Runs preconsolidated = runsWhere(
      states, [](const SublayerStressView& s) { return s.preconsolidation != s.effectiveStress; });
  std::size_t unloadedCount = 0;
  for (const auto& [first, last] : unloaded) unloadedCount += last - first;

  const std::string number = std::to_string(point.number);
  std::string svg = "<svg class=\"stress-state-chart\" data-point=\"" + number +
                    "\" data-unloaded=\"" + std::to_string(unloadedCount) +
                    "\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + px(kWidth) + " " +
                    px(kHeight) + "\" role=\"img\">";
  svg += "<title>Vertical stresses beneath point " + number + "</title>";
  text(svg, kLeft, kTop - 12,
       "Vertical stresses in place and after loading (" + page.units.pressure + ")", "panel-title");
  layerBands(svg, page, depth, bottomDepth);
  valueAxis(svg, stress, stressTicks, "Stress (" + page.units.pressure + ")", kTop, kBottom);
  depthAxis(svg, depth, depthTicks, kLeft, page.units.length, kTop + kPlotHeight / 2);
  svg += "<rect class=\"frame\" x=\"" + px(kLeft) + "\" y=\"" + px(kTop) + "\" width=\"" +
         px(kRight - kLeft) + "\" height=\"" + px(kPlotHeight) + "\"/>";

  unloadedAreas(svg, states, unloaded, stress, depth);
  PixelLine total, pore, effective, after;
  for (const SublayerStressView& s : states) {
    const double y = depth(s.depth);
    total.emplace_back(stress(s.totalStress), y);
    pore.emplace_back(stress(s.porePressure), y);
    effective.emplace_back(stress(s.effectiveStress), y);
    after.emplace_back(stress(s.finalEffectiveStress), y);
  }
  svg += polyline(total, "total-stress-line");
  svg += polyline(pore, "pore-pressure-line");
  preconsolidation(svg, states, preconsolidated, stress, depth);
  svg += polyline(effective, "effective-stress-line");
  svg += polyline(after, "final-stress-line");
  legend(svg, !preconsolidated.empty(), !unloaded.empty());
  return svg + "</svg>";
}

}  // namespace veldor::html
