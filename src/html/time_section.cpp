#include "html/time_section.h"

#include "html/isochrone_chart.h"
#include "html/markup_text.h"
#include "html/settlement_time_chart.h"
#include "html/time_chart_parts.h"
#include "html/time_scale.h"
#include "html/time_table.h"

namespace veldor::html {

namespace {

std::string figure(const std::string& cls, const std::string& svg, const std::string& caption) {
  return "<figure class=\"" + cls + "\">" + svg + "<figcaption>" + caption +
         "</figcaption></figure>";
}

std::string settlementCharts(const PageData& page) {
  const TimeView& view = *page.time;
  const TimeResults& r = view.results;
  if (r.times.empty()) {
    return "<p class=\"note\">No times asked: the table gives the times to the degrees of "
           "consolidation asked.</p>";
  }
  const std::string caption =
      "Settlement beneath each point, primary and secondary together, at the " +
      std::to_string(r.times.size()) +
      " times of the analysis, downward from 0. Shaded spans "
      "are the loading steps, from the start of a load to the end of its construction; hatched "
      "spans the unloading steps. The heaviest line is the point that settles most by the last "
      "time.";
  if (!spansDecades(r.times))
    return figure("time-figure", settlementTimeChartSvg(page, false), caption);
  return "<div class=\"time-axes\"><input type=\"radio\" name=\"time-axis\" id=\"time-axis-log\" "
         "checked><label for=\"time-axis-log\">logarithmic time</label><input type=\"radio\" "
         "name=\"time-axis\" id=\"time-axis-linear\"><label for=\"time-axis-linear\">linear "
         "time</label>" +
         figure("time-figure time-log", settlementTimeChartSvg(page, true), caption) +
         figure("time-figure time-linear", settlementTimeChartSvg(page, false), caption) + "</div>";
}

std::string isochrones(const PageData& page) {
  const std::string svg = isochroneChartSvg(page);
  if (svg.empty()) return {};
  return figure("isochrone-figure", svg,
                "Isochrones: the excess pore pressure against depth beneath the point that "
                "settles most by the last time, one line for each time asked.");
}

}  // namespace

std::string timeSection(const PageData& page) {
  if (!page.time) return {};
  return "<section id=\"time\"><h2>Settlement in time</h2>" + settlementCharts(page) +
         isochrones(page) + timeTable(page) + "</section>";
}

}  // namespace veldor::html
