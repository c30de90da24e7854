#include "html/plate_section.h"

#include <algorithm>
#include <cmath>

#include "html/markup_text.h"
#include "html/plate_chart.h"
#include "html/time_chart_parts.h"
#include "html/time_scale.h"

namespace veldor::html {

namespace {

std::string cell(const std::string& content) { return "<td>" + content + "</td>"; }

// A value to `decimals` places; "-" for one that is not a number.
std::string number(double value, int decimals) {
  return std::isfinite(value) ? fixed(value, decimals) : timeText(value);
}

// A value to four significant figures, written without an exponent ("0.8591", "0.001137",
// "12.35"); "-" for one that is not a number.
std::string significant(double value) {
  if (!std::isfinite(value) || value == 0.0) return number(value, 4);
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  return fixed(value, std::clamp(3 - magnitude, 0, 12));
}

std::string figure(const std::string& cls, const std::string& svg) {
  return "<figure class=\"" + cls + "\">" + svg +
         "<figcaption>Readings (dots) and the model with the values given; the model with the "
         "fitted values when a fit was made; Asaoka's and the hyperbolic final settlements as "
         "level lines.</figcaption></figure>";
}

std::string charts(const PageData& page, std::size_t plate) {
  if (page.time->plates[plate].readings.empty())
    return "<p class=\"note\">No readings: nothing to chart.</p>";
  if (!spansDecades(plateTimes(*page.time, plate)))
    return figure("plate-figure", plateChartSvg(page, plate, false));
  const std::string id = "plate-" + std::to_string(plate + 1) + "-axis";
  return "<div class=\"plate-axes\"><input type=\"radio\" class=\"axis-log\" name=\"" + id +
         "\" id=\"" + id + "-log\" checked><label for=\"" + id +
         "-log\">logarithmic time</label><input type=\"radio\" class=\"axis-linear\" name=\"" + id +
         "\" id=\"" + id + "-linear\"><label for=\"" + id + "-linear\">linear time</label>" +
         figure("plate-figure time-log", plateChartSvg(page, plate, true)) +
         figure("plate-figure time-linear", plateChartSvg(page, plate, false)) + "</div>";
}

std::string estimateRow(const std::string& method, bool made, const std::string& reason,
                        double finalSettlement, const std::string& values) {
  if (!made)
    return "<tr class=\"not-made\">" + cell(method) + cell("-") +
           cell("not made: " + escaped(reason)) + "</tr>";
  return "<tr>" + cell(method) + cell(number(finalSettlement, 3)) + cell(values) + "</tr>";
}

std::string estimateTable(const PageData& page, std::size_t plate) {
  const TimeView& view = *page.time;
  const PlateResult& result = view.results.plates[plate];
  const std::string u = escaped(page.units.settlement);
  const AsaokaResult& a = result.asaoka;
  const HyperbolicResult& h = result.hyperbolic;
  const std::string asaokaValues =
      "b<sub>0</sub> = " + number(a.intercept, 3) + " " + u +
      ", b<sub>1</sub> = " + significant(a.slope) +
      ", r<sup>2</sup> = " + number(a.determination, 4) +
      ", c<sub>v</sub>/H<sub>dr</sub><sup>2</sup> = " + significant(a.cvOverDrainagePathSquared) +
      " per " + escaped(view.unit);
  const std::string hyperbolicValues = "S<sub>0</sub> = " + number(h.startSettlement, 3) + " " + u +
                                       ", a = " + significant(h.intercept) +
                                       ", b = " + significant(h.slope) +
                                       ", r<sup>2</sup> = " + number(h.determination, 4);
  return "<table class=\"plate-table\"><thead><tr><th>Estimate</th><th>Final settlement (" + u +
         ")</th><th>Line through the readings</th></tr></thead><tbody>" +
         estimateRow("Asaoka's, every " + escaped(timeWithUnit(a.interval, view.unit)) + " from " +
                         escaped(timeWithUnit(a.startTime, view.unit)),
                     a.made, a.reason, a.finalSettlement, asaokaValues) +
         estimateRow("Hyperbolic, from " + escaped(timeWithUnit(h.startTime, view.unit)), h.made,
                     h.reason, h.finalSettlement, hyperbolicValues) +
         "</tbody></table>";
}

std::string fitTable(const PageData& page, std::size_t plate) {
  const PlateInput& input = page.time->plates[plate];
  const PlateFit& fit = page.time->results.plates[plate].fit;
  if (input.fitCurve == 0) return {};
  const std::string soil = "soil " + std::to_string(input.fitCurve);
  if (!fit.made)
    return "<p class=\"note plate-fit-note\">No fit of " + soil + ": " + escaped(fit.reason) +
           "</p>";
  std::string html = "<table class=\"plate-fit-table\"><thead><tr><th>Fitted value of " + soil +
                     "</th><th>Given</th><th>Fitted</th><th>Standard error</th><th>Soil value</th>"
                     "<th>Given</th><th>Fitted</th></tr></thead><tbody>";
  for (const FittedValue& value : fit.values) {
    const bool soilValue = !value.soilValue.empty();
    html += "<tr>" + cell(escaped(value.name)) + cell(number(value.initial, 4)) +
            cell(number(value.fitted, 4)) + cell(number(value.standardError, 4)) +
            cell(soilValue ? escaped(value.soilValue) : "-") +
            cell(soilValue ? number(value.soilInitial, 6) : "-") +
            cell(soilValue ? number(value.soilFitted, 6) : "-") + "</tr>";
  }
  html += "</tbody></table><p class=\"note plate-fit-note\">";
  html += fit.converged ? "Converged in " + std::to_string(fit.iterations) + " iterations"
                        : "Did not converge: " + escaped(fit.reason);
  return html + "; root-mean-square residual " + number(fit.rootMeanSquareError, 3) + " " +
         escaped(page.units.settlement) + ".</p>";
}

}  // namespace

std::string plateSection(const PageData& page) {
  if (!page.time || page.time->plates.empty()) return {};
  const TimeView& view = *page.time;
  std::string html = "<section id=\"plates\"><h2>Settlement plates</h2>";
  for (std::size_t k = 0; k < view.plates.size() && k < view.results.plates.size(); ++k) {
    const std::size_t point = static_cast<std::size_t>(std::max(view.results.plates[k].point, 1));
    html += "<div class=\"plate\" id=\"plate-" + std::to_string(k + 1) + "\"><h3>Plate " +
            escaped(view.plates[k].id) + " at point " + pointNumber(page, point - 1) + "</h3>" +
            charts(page, k) + "<div class=\"scroll\">" + estimateTable(page, k) +
            fitTable(page, k) + "</div></div>";
  }
  return html + "</section>";
}

}  // namespace veldor::html
