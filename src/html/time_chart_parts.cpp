#include "html/time_chart_parts.h"

#include <algorithm>
#include <array>

#include "html/markup_text.h"
#include "html/svg_parts.h"
#include "html/time_scale.h"

namespace veldor::html {

std::size_t largestPointInTime(const TimeResults& results) {
  std::size_t largest = 0;
  auto measure = [&](const PointInTime& p) {
    return p.settlement.empty() ? p.finalPrimary : p.settlement.back();
  };
  for (std::size_t p = 1; p < results.points.size(); ++p)
    if (measure(results.points[p]) > measure(results.points[largest])) largest = p;
  return largest;
}

std::string pointNumber(const PageData& page, std::size_t p) {
  return std::to_string(p < page.points.size() ? page.points[p].number : static_cast<int>(p) + 1);
}

std::string lineColour(std::size_t k) {
  static constexpr std::array<const char*, 7> kColours{"#0072b2", "#d55e00", "#009e73", "#cc79a7",
                                                       "#e69f00", "#56b4e9", "#000000"};
  return kColours[k % kColours.size()];
}

std::string timeWithUnit(double time, const std::string& unit) {
  const std::string value = timeText(time);
  return value + " " + unit + (value == "1" ? "" : "s");
}

void leftAxis(std::string& svg, const AxisMap& map, const Ticks& ticks, const std::string& title) {
  const int decimals = std::min(decimalsForStep(ticks.step), 4);
  for (double v : ticks.values) {
    const double y = map(v);
    line(svg, kTimePlotLeft, y, kTimePlotRight, y, "gridline");
    line(svg, kTimePlotLeft - 5, y, kTimePlotLeft, y, "tick");
    text(svg, kTimePlotLeft - 8, y + 4, fixed(v, decimals), "tick-label", "end");
  }
  svg += "<text class=\"axis-title\" transform=\"translate(16 " +
         px(0.5 * (kTimePlotTop + kTimePlotBottom)) + ") rotate(-90)\" text-anchor=\"middle\">" +
         escaped(title) + "</text>";
}

void timeAxis(std::string& svg, const TimeScale& time, const std::string& unit) {
  for (double v : minorTimeTicks(time))
    line(svg, time(v), kTimePlotTop, time(v), kTimePlotBottom, "gridline minor-gridline");
  for (double v : timeTicks(time)) {
    const double x = time(v);
    line(svg, x, kTimePlotTop, x, kTimePlotBottom, "gridline");
    line(svg, x, kTimePlotBottom, x, kTimePlotBottom + 5, "tick");
    text(svg, x, kTimePlotBottom + 18, timeText(v), "tick-label time-tick", "middle");
  }
  text(svg, 0.5 * (kTimePlotLeft + kTimePlotRight), kTimePlotBottom + 38,
       "Time (" + unit + "s" + (time.logarithmic ? ", logarithmic scale)" : ")"), "axis-title",
       "middle");
}

void timePlotFrame(std::string& svg) {
  svg += "<rect class=\"frame\" x=\"" + px(kTimePlotLeft) + "\" y=\"" + px(kTimePlotTop) +
         "\" width=\"" + px(kTimePlotRight - kTimePlotLeft) + "\" height=\"" +
         px(kTimePlotBottom - kTimePlotTop) + "\"/>";
}

}  // namespace veldor::html
