#include "html/time_table.h"

#include <algorithm>
#include <cmath>

#include "html/markup_text.h"
#include "html/time_chart_parts.h"
#include "html/time_scale.h"

namespace veldor::html {

namespace {

std::string cell(const std::string& content) { return "<td>" + content + "</td>"; }

std::string number(double value, int decimals) {
  return std::isfinite(value) ? fixed(value, decimals) : timeText(value);
}

// A degree of consolidation as a percentage, to two decimals at most ("50", "99.5").
std::string percent(double degree) {
  std::string text = fixed(degree * 100.0, 2);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::vector<std::size_t> shownTimes(std::size_t count, std::size_t most) {
  std::vector<std::size_t> shown;
  if (count <= most || most < 2) {
    for (std::size_t t = 0; t < std::min(count, most); ++t) shown.push_back(t);
    return shown;
  }
  for (std::size_t k = 0; k < most; ++k)
    shown.push_back(static_cast<std::size_t>(
        std::lround(static_cast<double>(k) * static_cast<double>(count - 1) / (most - 1))));
  return shown;
}

std::string timeTable(const PageData& page) {
  const TimeView& view = *page.time;
  const TimeResults& r = view.results;
  if (r.points.empty()) return "<p class=\"note\">No settlement points, no settlement in time.</p>";
  const std::vector<std::size_t> times = shownTimes(r.times.size());
  const std::string u = escaped(page.units.settlement);
  const std::string timeUnit = escaped(view.unit) + "s";
  std::string head =
      "<tr><th rowspan=\"2\">Point</th><th rowspan=\"2\">Final primary (" + u + ")</th>";
  std::string second = "<tr>";
  if (!times.empty()) {
    head += "<th colspan=\"" + std::to_string(times.size()) + "\">Settlement (" + u +
            ") at time (" + timeUnit + ")</th><th rowspan=\"2\">Degree at " +
            escaped(timeWithUnit(r.times.back(), view.unit)) + " (%)</th>";
    for (std::size_t t : times) second += "<th>" + timeText(r.times[t]) + "</th>";
  }
  if (!view.degrees.empty()) {
    head += "<th colspan=\"" + std::to_string(view.degrees.size()) + "\">Time (" + timeUnit +
            ") to a degree of</th>";
    for (double d : view.degrees) second += "<th>" + percent(d) + " %</th>";
  }
  std::string html = "<div class=\"scroll\"><table class=\"time-table\"><thead>" + head + "</tr>" +
                     second + "</tr></thead><tbody>";
  const std::size_t largest = largestPointInTime(r);
  for (std::size_t p = 0; p < r.points.size(); ++p) {
    const PointInTime& point = r.points[p];
    html += p == largest ? "<tr class=\"largest\">" : "<tr>";
    html += cell(pointNumber(page, p));
    html += cell(number(point.finalPrimary, 3));
    if (!times.empty()) {
      for (std::size_t t : times)
        html += cell(t < point.settlement.size() ? number(point.settlement[t], 3) : "-");
      html += cell(point.degree.empty() ? "-" : number(100.0 * point.degree.back(), 1));
    }
    for (std::size_t d = 0; d < view.degrees.size(); ++d)
      html += cell(d < point.timeToDegree.size() ? timeText(point.timeToDegree[d]) : "-");
    html += "</tr>";
  }
  html += "</tbody></table></div>";
  if (times.size() < r.times.size()) {
    html += "<p class=\"note\">Settlement at " + std::to_string(times.size()) + " of the " +
            std::to_string(r.times.size()) +
            " times, spread evenly from the first to the last; the results document holds "
            "every time.</p>";
  }
  return html;
}

}  // namespace veldor::html
