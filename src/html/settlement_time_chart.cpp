#include "html/settlement_time_chart.h"

#include <algorithm>
#include <cmath>

#include "html/markup_text.h"
#include "html/svg_parts.h"
#include "html/time_chart_parts.h"
#include "html/time_scale.h"

namespace veldor::html {

namespace {

constexpr std::size_t kNamedLines = 8;  // beyond it, the points but the largest are grey
constexpr std::size_t kMarkedTimes = 30;

// The spans of the loading and unloading steps, each at least 2 px wide so that a load put on
// at once still shows, cut to the axis; a step wholly outside it draws nothing.
void stageSpans(std::string& svg, const TimeResults& r, const TimeScale& time,
                const std::string& unit, const std::string& hatch) {
  for (std::int32_t e = 0; e < r.stageCount; ++e) {
    const auto at = static_cast<std::size_t>(e);
    const double start = r.stageStarts[at];
    const double end = std::max(start, r.stageEnds[at]);
    if (end < time.low || start > time.high) continue;
    const bool loading = r.stageSigns[at] > 0;
    double x0 = time(std::clamp(start, time.low, time.high));
    double x1 = time(std::clamp(end, time.low, time.high));
    if (x1 - x0 < 2) {
      x0 = std::clamp(0.5 * (x0 + x1) - 1, kTimePlotLeft, kTimePlotRight - 2);
      x1 = x0 + 2;
    }
    svg += "<rect class=\"stage " + std::string(loading ? "loading" : "unloading") +
           "\" data-start=\"" + timeText(start) + "\" data-end=\"" + timeText(end) + "\" x=\"" +
           px(x0) + "\" y=\"" + px(kTimePlotTop) + "\" width=\"" + px(x1 - x0) + "\" height=\"" +
           px(kTimePlotBottom - kTimePlotTop) + "\"" +
           (loading ? "" : " fill=\"url(#" + hatch + ")\"") + "><title>" +
           (loading ? "Loading" : "Unloading") + " from " + timeText(start) + " to " +
           escaped(timeWithUnit(end, unit)) + "</title></rect>";
  }
}

// One point's line, titled with its settlement at the last time, dotted at each time when
// asked and the times are few.
std::string pointLine(const PageData& page, std::size_t p, const TimeScale& time,
                      const AxisMap& settlement, const std::string& colour, const char* cls,
                      bool dotted) {
  const TimeResults& r = page.time->results;
  const PointInTime& point = r.points[p];
  const std::string number = pointNumber(page, p);
  PixelLine xy;
  for (std::size_t t = 0; t < r.times.size() && t < point.settlement.size(); ++t) {
    if (time.shows(r.times[t]) && std::isfinite(point.settlement[t]))
      xy.emplace_back(time(r.times[t]), settlement(point.settlement[t]));
  }
  std::string svg = "<g class=\"" + std::string(cls) + "\" data-point=\"" + number +
                    "\" stroke=\"" + colour + "\" fill=\"" + colour + "\"><title>Point " + number;
  if (!point.settlement.empty()) {
    svg += ": " + fixed(point.settlement.back(), 3) + " " + escaped(page.units.settlement) +
           " at " + escaped(timeWithUnit(r.times.back(), page.time->unit));
  }
  svg += "</title><polyline class=\"time-line\" points=\"";
  for (const auto& [x, y] : simplified(xy)) svg += px(x) + "," + px(y) + " ";
  svg += "\"/>";
  if (dotted && xy.size() <= kMarkedTimes) {
    for (const auto& [x, y] : xy)
      svg += "<circle class=\"time-marker\" cx=\"" + px(x) + "\" cy=\"" + px(y) + "\" r=\"2.4\"/>";
  }
  return svg + "</g>";
}

void legend(std::string& svg, const PageData& page, std::size_t largest, const std::string& hatch) {
  const TimeResults& r = page.time->results;
  double y = kTimePlotTop + 10;
  auto entry = [&](const std::string& symbol, const std::string& label, const char* cls) {
    svg += symbol;
    text(svg, kTimeLegendLeft + 28, y + 4, label, cls);
    y += 20;
  };
  auto swatch = [&](const std::string& cls, const std::string& fill) {
    return "<rect class=\"stage " + cls + "\" x=\"" + px(kTimeLegendLeft) + "\" y=\"" + px(y - 7) +
           "\" width=\"22\" height=\"14\"" + fill + "/>";
  };
  auto stroke = [&](const std::string& colour, const char* cls) {
    return "<path class=\"" + std::string(cls) + "\" stroke=\"" + colour + "\" d=\"M" +
           px(kTimeLegendLeft) + " " + px(y) + "h22\"/>";
  };
  const auto& signs = r.stageSigns;
  if (std::find(signs.begin(), signs.end(), 1) != signs.end())
    entry(swatch("loading", ""), "loading step", "legend-label");
  if (std::find(signs.begin(), signs.end(), -1) != signs.end())
    entry(swatch("unloading", " fill=\"url(#" + hatch + ")\""), "unloading step", "legend-label");
  text(svg, kTimeLegendLeft, y + 8,
       "At " + timeWithUnit(r.times.back(), page.time->unit) + " (" + page.units.settlement + "):",
       "legend-title");
  y += 28;
  auto name = [&](std::size_t p) { return "Point " + pointNumber(page, p); };
  auto value = [&](std::size_t p) {
    const std::vector<double>& s = r.points[p].settlement;
    return s.empty() ? std::string("-") : fixed(s.back(), 3);
  };
  const std::size_t count = r.points.size();
  entry(stroke("#111", "legend-line largest-line"), name(largest) + ": " + value(largest),
        "legend-label time-legend-value");
  if (count > kNamedLines) {
    entry(stroke("#999", "legend-line"), "the other " + std::to_string(count - 1) + " points",
          "legend-label");
    return;
  }
  std::size_t colour = 0;
  for (std::size_t p = 0; p < count; ++p) {
    if (p == largest) continue;
    entry(stroke(lineColour(colour++), "legend-line"), name(p) + ": " + value(p),
          "legend-label time-legend-value");
  }
}

}  // namespace

std::string settlementTimeChartSvg(const PageData& page, bool logarithmic) {
  if (!page.time || page.time->results.times.empty()) return {};
  const TimeResults& r = page.time->results;
  const std::string& unit = page.time->unit;
  const TimeScale time = logarithmic ? logTimeScale(r.times, kTimePlotLeft, kTimePlotRight)
                                     : linearTimeScale(r.times, kTimePlotLeft, kTimePlotRight);
  double low = 0.0, high = 0.0;
  for (const PointInTime& p : r.points) {
    for (double s : p.settlement) {
      if (!std::isfinite(s)) continue;
      low = std::min(low, s);
      high = std::max(high, s);
    }
  }
  const Ticks ticks = ticksAround(low, high, 5);
  const AxisMap settlement{std::min(low, ticks.values.front()), std::max(high, ticks.values.back()),
                           kTimePlotTop, kTimePlotBottom};
  const std::size_t largest = largestPointInTime(r);
  const std::string axis = logarithmic ? "log" : "linear";
  const std::string hatch = "unloading-hatch-" + axis;

  std::string svg = "<svg class=\"time-chart\" data-axis=\"" + axis + "\" data-points=\"" +
                    std::to_string(r.points.size()) +
                    "\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + px(kTimeChartWidth) +
                    " " + px(kTimeChartHeight) + "\" role=\"img\">";
  svg += "<title>Settlement against time</title>";
  const auto& signs = r.stageSigns;
  if (std::find(signs.begin(), signs.end(), -1) != signs.end())
    svg += "<defs><pattern id=\"" + hatch +
           "\" patternUnits=\"userSpaceOnUse\" width=\"6\" height=\"6\" "
           "patternTransform=\"rotate(45)\"><rect class=\"unloading-ground\" width=\"6\" "
           "height=\"6\"/><path class=\"unloading-hatch\" d=\"M0 0v6\"/></pattern></defs>";
  text(svg, kTimePlotLeft, 22, "Settlement in time beneath the points", "figure-title");
  stageSpans(svg, r, time, unit, hatch);
  timeAxis(svg, time, unit);
  leftAxis(svg, settlement, ticks, "Settlement (" + page.units.settlement + "), downward");
  timePlotFrame(svg);
  const bool named = r.points.size() <= kNamedLines;
  std::size_t colour = 0;
  for (std::size_t p = 0; p < r.points.size(); ++p) {
    if (p == largest) continue;
    svg += pointLine(page, p, time, settlement, named ? lineColour(colour++) : "#999",
                     named ? "time-point" : "time-point other", named);
  }
  svg += pointLine(page, largest, time, settlement, "#111", "time-point largest", true);
  legend(svg, page, largest, hatch);
  return svg + "</svg>";
}

}  // namespace veldor::html
