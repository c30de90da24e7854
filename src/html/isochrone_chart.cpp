#include "html/isochrone_chart.h"

#include <algorithm>
#include <cmath>

#include "html/markup_text.h"
#include "html/svg_parts.h"
#include "html/time_chart_parts.h"
#include "html/time_scale.h"

namespace veldor::html {

namespace {

void layerBoundaries(std::string& svg, const PageData& page, const AxisMap& depth,
                     double bottomDepth) {
  for (const SoilLayerView& layer : page.layers) {
    if (layer.bottom <= 0 || layer.bottom > bottomDepth) continue;
    const double y = depth(layer.bottom);
    line(svg, kTimePlotLeft, y, kTimePlotRight, y, "layer-boundary");
    text(svg, kTimePlotRight - 6, y - 4, "Layer " + std::to_string(layer.number) + " bottom",
         "halo layer-label", "end");
  }
}

}  // namespace

std::string isochroneChartSvg(const PageData& page) {
  if (!page.time || page.time->isochroneTimes.empty() || page.time->depths.empty() ||
      page.time->results.points.empty())
    return {};
  const TimeView& view = *page.time;
  const std::size_t p = largestPointInTime(view.results);
  const std::vector<std::vector<double>>& isochrones = view.results.points[p].isochrones;

  double bottomDepth = view.depths.back();
  for (const SoilLayerView& layer : page.layers)
    bottomDepth = std::max<double>(bottomDepth, layer.bottom);
  if (bottomDepth <= 0) bottomDepth = 1.0;
  const Ticks depthTicks = ticksAround(0.0, bottomDepth, 6);
  const AxisMap depth{0.0, std::max(bottomDepth, depthTicks.values.back()), kTimePlotTop,
                      kTimePlotBottom};
  double low = 0.0, high = 0.0;
  for (const std::vector<double>& pressures : isochrones) {
    for (double u : pressures) {
      if (!std::isfinite(u)) continue;
      low = std::min(low, u);
      high = std::max(high, u);
    }
  }
  const Ticks pressureTicks = ticksAround(low, high, 5);
  const AxisMap pressure{std::min(low, pressureTicks.values.front()),
                         std::max(high, pressureTicks.values.back()), kTimePlotLeft,
                         kTimePlotRight};

  const std::string number = pointNumber(page, p);
  std::string svg = "<svg class=\"isochrone-chart\" data-point=\"" + number +
                    "\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + px(kTimeChartWidth) +
                    " " + px(kTimeChartHeight) + "\" role=\"img\">";
  svg += "<title>Isochrones beneath point " + number + "</title>";
  text(svg, kTimePlotLeft, 22,
       "Excess pore pressure beneath point " + number + " (largest settlement)", "figure-title");
  layerBoundaries(svg, page, depth, bottomDepth);
  valueAxis(svg, pressure, pressureTicks, "Excess pore pressure (" + page.units.pressure + ")",
            kTimePlotTop, kTimePlotBottom);
  depthAxis(svg, depth, depthTicks, kTimePlotLeft, page.units.length,
            0.5 * (kTimePlotTop + kTimePlotBottom));
  timePlotFrame(svg);

  double legendY = kTimePlotTop + 10;
  text(svg, kTimeLegendLeft, legendY + 4, "Time (" + view.unit + "s):", "legend-title");
  legendY += 24;
  for (std::size_t k = 0; k < isochrones.size() && k < view.isochroneTimes.size(); ++k) {
    PixelLine xy;
    for (std::size_t d = 0; d < isochrones[k].size() && d < view.depths.size(); ++d) {
      if (std::isfinite(isochrones[k][d]))
        xy.emplace_back(pressure(isochrones[k][d]), depth(view.depths[d]));
    }
    const std::string colour = lineColour(k);
    const std::string time = timeText(view.isochroneTimes[k]);
    svg += "<polyline class=\"isochrone\" data-time=\"" + time + "\" stroke=\"" + colour +
           "\" points=\"";
    for (const auto& [x, y] : simplified(xy)) svg += px(x) + "," + px(y) + " ";
    svg += "\"><title>Excess pore pressure at " +
           escaped(timeWithUnit(view.isochroneTimes[k], view.unit)) + "</title></polyline>";
    if (legendY > kTimePlotBottom) continue;  // the lines' titles name the times past it
    svg += "<path class=\"legend-line\" stroke=\"" + colour + "\" d=\"M" + px(kTimeLegendLeft) +
           " " + px(legendY) + "h22\"/>";
    text(svg, kTimeLegendLeft + 28, legendY + 4, time, "legend-label isochrone-legend-value");
    legendY += 20;
  }
  return svg + "</svg>";
}

}  // namespace veldor::html
