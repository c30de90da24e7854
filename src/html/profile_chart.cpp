#include "html/profile_chart.h"

#include <algorithm>
#include <cmath>

#include "html/chart_axes.h"
#include "html/markup_text.h"
#include "html/svg_parts.h"

namespace veldor::html {

namespace {

constexpr double kWidth = 780;
constexpr double kTop = 58;
constexpr double kPlotHeight = 340;
constexpr double kStressLeft = 64;
constexpr double kStressRight = 404;
constexpr double kSettlementLeft = 470;
constexpr double kSettlementRight = 760;
constexpr double kHeight = kTop + kPlotHeight + 78;

// A band across both panels from depth top to bottom (held within the axis), with its depths
// in the length unit; false when nothing of it is shown.
bool band(std::string& svg, const AxisMap& depth, double top, double bottom, double bottomDepth,
          const std::string& cls) {
  top = std::clamp(top, 0.0, bottomDepth);
  bottom = std::clamp(bottom, 0.0, bottomDepth);
  if (bottom <= top) return false;
  for (const auto& [left, right] :
       {std::pair{kStressLeft, kStressRight}, std::pair{kSettlementLeft, kSettlementRight}}) {
    svg += "<rect class=\"" + cls + "\" data-top=\"" + fixed(top, 2) + "\" data-bottom=\"" +
           fixed(bottom, 2) + "\" x=\"" + px(left) + "\" y=\"" + px(depth(top)) + "\" width=\"" +
           px(right - left) + "\" height=\"" + px(depth(bottom) - depth(top)) + "\"/>";
  }
  return true;
}

// The soil layers where the analysis uses them, from the top of their first sublayer to the
// bottom of their last, in alternating greys; then the soil the input gives below the last
// sublayer (analysedEnd), which no sublayer covers, in a darker band marked "not analysed".
void layerShading(std::string& svg, const PageData& page, const AxisMap& depth, double bottomDepth,
                  double analysedEnd) {
  std::size_t drawn = 0;
  for (const SoilLayerView& layer : page.layers) {
    if (!layer.analysed) continue;
    const double top = layer.analysedTop;
    const double bottom = layer.analysedBottom;
    const char* cls = drawn % 2 == 0 ? "layer layer-even" : "layer layer-odd";
    if (!band(svg, depth, top, bottom, bottomDepth, cls)) continue;
    ++drawn;
    line(svg, kStressLeft, depth(bottom), kStressRight, depth(bottom), "layer-boundary");
    line(svg, kSettlementLeft, depth(bottom), kSettlementRight, depth(bottom), "layer-boundary");
    if (depth(bottom) - depth(top) >= 13) {
      text(svg, kSettlementLeft + 6, depth(top) + 13,
           "Layer " + std::to_string(layer.number) + " \u00b7 curve " +
               std::to_string(layer.curveIndex),
           "halo layer-label");
    }
  }
  double inputEnd = 0.0;
  for (const SoilLayerView& layer : page.layers)
    inputEnd = std::max<double>(inputEnd, layer.bottom);
  if (!band(svg, depth, analysedEnd, inputEnd, bottomDepth, "layer not-analysed")) return;
  // Inside the band when it has room, else just above it; at the right of the settlement
  // panel, where the settlement near the bottom (close to 0) draws nothing.
  const double height = depth(inputEnd) - depth(analysedEnd);
  text(svg, kSettlementRight - 6, height >= 13 ? depth(analysedEnd) + 13 : depth(analysedEnd) - 4,
       "not analysed", "halo layer-label", "end");
}

void legend(std::string& svg, const std::string& settlementUnit, bool dotted, bool anyOutOfRange) {
  double x = kStressLeft;
  const double y = kHeight - 14;
  auto entry = [&](const std::string& symbol, const std::string& label) {
    svg += symbol;
    text(svg, x + 28, y + 4, label, "legend-label");
    x += 28 + 6.3 * static_cast<double>(label.size()) + 22;
  };
  std::string stressSymbol = "<path class=\"stress-line\" d=\"M" + px(x) + " " + px(y) + "h22\"/>";
  if (dotted) {
    stressSymbol += "<circle class=\"stress-marker\" cx=\"" + px(x + 11) + "\" cy=\"" + px(y) +
                    "\" r=\"2.5\"/>";
  }
  entry(stressSymbol, "average stress increase");
  entry("<path class=\"overburden-line\" d=\"M" + px(x) + " " + px(y) + "h22\"/>", "overburden");
  entry("<path class=\"settlement-line\" d=\"M" + px(x) + " " + px(y) + "h22\"/>",
        "settlement below depth (" + settlementUnit + ")");
  if (anyOutOfRange) {
    entry("<path class=\"range-marker\" d=\"M" + px(x + 11) + " " + px(y - 6) + "l6 10h-12z\"/>",
          "outside curve range");
  }
}

}  // namespace

std::string profileChartSvg(const PageData& page, const PointView& point) {
  const std::size_t n = std::min(
      {page.sublayers.size(), point.averageStressIncrease.size(), point.settlement.size()});
  const double analysedEnd = n > 0 ? page.sublayers[n - 1].bottom : 0.0;
  double bottomDepth = analysedEnd;
  for (const SoilLayerView& layer : page.layers)
    bottomDepth = std::max<double>(bottomDepth, layer.bottom);
  if (bottomDepth <= 0) bottomDepth = 1.0;
  const Ticks depthTicks = ticksAround(0.0, bottomDepth, 6);
  const double depthEnd = std::max(bottomDepth, depthTicks.values.back());
  const AxisMap depth{0.0, depthEnd, kTop, kTop + kPlotHeight};

  double stressLow = 0.0, stressHigh = 0.0;
  for (std::size_t s = 0; s < n; ++s) {
    for (double v : {static_cast<double>(point.averageStressIncrease[s]),
                     static_cast<double>(page.sublayers[s].overburden)}) {
      stressLow = std::min(stressLow, v);
      stressHigh = std::max(stressHigh, v);
    }
  }
  const Ticks stressTicks = ticksAround(stressLow, stressHigh, 5);
  const AxisMap stress{std::min(stressLow, stressTicks.values.front()),
                       std::max(stressHigh, stressTicks.values.back()), kStressLeft, kStressRight};

  std::vector<double> below(n + 1, 0.0);  // settlement of the sublayers below each top
  for (std::size_t s = n; s-- > 0;) below[s] = below[s + 1] + point.settlement[s];
  double settlementLow = 0.0, settlementHigh = 0.0;
  for (double v : below) {
    settlementLow = std::min(settlementLow, v);
    settlementHigh = std::max(settlementHigh, v);
  }
  // Room on the right of the total for its label.
  const Ticks settlementTicks = ticksAround(settlementLow, settlementHigh * 1.3, 4);
  const AxisMap settlement{std::min(settlementLow, settlementTicks.values.front()),
                           std::max(settlementHigh, settlementTicks.values.back()), kSettlementLeft,
                           kSettlementRight};

  // A dot for each sublayer while they stand at least 4 pixels apart.
  const bool dotted = n > 0 && depth(page.sublayers[0].bottom) - depth(page.sublayers[0].top) >= 4;
  const std::string number = std::to_string(point.number);
  std::string svg = "<svg class=\"profile-chart\" data-point=\"" + number + "\" data-sublayers=\"" +
                    std::to_string(n) + "\" data-out-of-range=\"" +
                    std::to_string(point.outOfRangeSublayers.size()) +
                    "\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + px(kWidth) + " " +
                    px(kHeight) + "\" role=\"img\">";
  const std::string title = "Point " + number + " at (" + fixed(point.x, 2) + ", " +
                            fixed(point.y, 2) + ") " + page.units.length + ": total settlement " +
                            fixed(point.total, 3) + " " + page.units.settlement;
  svg += "<title>Depth profiles beneath point " + number + "</title>";
  text(svg, kStressLeft, 20, title, "figure-title");
  text(svg, kStressLeft, kTop - 10, "Vertical stress (" + page.units.pressure + ")", "panel-title");
  text(svg, kSettlementLeft, kTop - 10, "Settlement summed from the bottom up", "panel-title");

  layerShading(svg, page, depth, bottomDepth, analysedEnd);
  const double bottom = kTop + kPlotHeight;
  valueAxis(svg, stress, stressTicks, "Stress (" + page.units.pressure + ")", kTop, bottom);
  valueAxis(svg, settlement, settlementTicks, "Settlement (" + page.units.settlement + ")", kTop,
            bottom);
  for (double left : {kStressLeft, kSettlementLeft})
    depthAxis(svg, depth, depthTicks, left, page.units.length, kTop + kPlotHeight / 2);
  for (double left : {kStressLeft, kSettlementLeft}) {
    const double right = left == kStressLeft ? kStressRight : kSettlementRight;
    svg += "<rect class=\"frame\" x=\"" + px(left) + "\" y=\"" + px(kTop) + "\" width=\"" +
           px(right - left) + "\" height=\"" + px(kPlotHeight) + "\"/>";
  }

  if (n == 0) {
    text(svg, 0.5 * (kStressLeft + kSettlementRight), kTop + kPlotHeight / 2,
         "No sublayers: the soil profile is empty", "empty-note", "middle");
  } else {
    PixelLine overburden, increase, summed;
    for (std::size_t s = 0; s < n; ++s) {
      const SublayerView& sub = page.sublayers[s];
      const double centre = depth(0.5 * (sub.top + sub.bottom));
      overburden.emplace_back(stress(sub.overburden), centre);
      increase.emplace_back(stress(point.averageStressIncrease[s]), centre);
      summed.emplace_back(settlement(below[s]), depth(sub.top));
    }
    summed.emplace_back(settlement(0.0), depth(page.sublayers[n - 1].bottom));
    svg += polyline(overburden, "overburden-line");
    svg += polyline(increase, "stress-line");
    if (dotted) {
      for (const auto& [x, y] : increase) {
        svg +=
            "<circle class=\"stress-marker\" cx=\"" + px(x) + "\" cy=\"" + px(y) + "\" r=\"2.2\"/>";
      }
    }
    svg += polyline(summed, "settlement-line");
    // One triangle for each sublayer outside its curve, unless it would cover the one before.
    double lastY = -1e9;
    for (int s : point.outOfRangeSublayers) {
      if (s < 0 || static_cast<std::size_t>(s) >= n) continue;
      const double x = increase[s].first;
      const double y = increase[s].second;
      if (std::fabs(y - lastY) < 9) continue;
      lastY = y;
      svg += "<path class=\"range-marker\" data-sublayer=\"" + std::to_string(s + 1) + "\" d=\"M" +
             px(x + 8) + " " + px(y - 5) + "l5 9h-10z\"/>";
    }
    const double topX = settlement(below[0]);
    const double topY = depth(page.sublayers[0].top);
    svg +=
        "<circle class=\"stress-marker\" cx=\"" + px(topX) + "\" cy=\"" + px(topY) + "\" r=\"3\"/>";
    text(svg, topX + 7, topY + 14, fixed(point.total, 3) + " " + page.units.settlement,
         "halo total-label");
  }
  legend(svg, page.units.settlement, dotted, !point.outOfRangeSublayers.empty());
  svg += "</svg>";
  return svg;
}

}  // namespace veldor::html
