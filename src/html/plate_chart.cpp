#include "html/plate_chart.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "html/markup_text.h"
#include "html/svg_parts.h"
#include "html/time_chart_parts.h"
#include "html/time_scale.h"

namespace veldor::html {

namespace {

constexpr const char* kModelColour = "#0072b2";
constexpr const char* kFittedColour = "#d55e00";
constexpr const char* kAsaokaColour = "#009e73";
constexpr const char* kHyperbolicColour = "#cc79a7";

using TimeCurve = std::vector<std::pair<double, double>>;  // (time, settlement)

// The curve in time order, once at each time: the answer's value where a reading falls on one
// of its times.
void inTimeOrder(TimeCurve& curve) {
  std::stable_sort(curve.begin(), curve.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  curve.erase(std::unique(curve.begin(), curve.end(),
                          [](const auto& a, const auto& b) { return a.first == b.first; }),
              curve.end());
}

// The model with the values given: the plate's point at the answer's times, and at the
// readings' times.
TimeCurve modelCurve(const TimeView& view, std::size_t plate) {
  const PlateResult& result = view.results.plates[plate];
  const std::vector<PlateReading>& readings = view.plates[plate].readings;
  TimeCurve curve;
  if (result.point >= 1 && static_cast<std::size_t>(result.point) <= view.results.points.size()) {
    const std::vector<double>& settlement =
        view.results.points[static_cast<std::size_t>(result.point - 1)].settlement;
    for (std::size_t t = 0; t < view.results.times.size() && t < settlement.size(); ++t)
      curve.emplace_back(view.results.times[t], settlement[t]);
  }
  for (std::size_t k = 0; k < readings.size() && k < result.modelSettlement.size(); ++k)
    curve.emplace_back(readings[k].time, result.modelSettlement[k]);
  inTimeOrder(curve);
  return curve;
}

// The model with the fitted values: at the answer's times, and at the readings' (each reading
// less its residual); none when no fit was made.
TimeCurve fittedCurve(const TimeView& view, std::size_t plate) {
  const PlateFit& fit = view.results.plates[plate].fit;
  const std::vector<PlateReading>& readings = view.plates[plate].readings;
  TimeCurve curve;
  if (!fit.made) return curve;
  for (std::size_t t = 0; t < view.results.times.size() && t < fit.settlement.size(); ++t)
    curve.emplace_back(view.results.times[t], fit.settlement[t]);
  for (std::size_t k = 0; k < readings.size() && k < fit.residuals.size(); ++k)
    curve.emplace_back(readings[k].time, readings[k].settlement - fit.residuals[k]);
  inTimeOrder(curve);
  return curve;
}

struct Finals {
  double asaoka = NAN;
  double hyperbolic = NAN;
};

Finals finalsOf(const PlateResult& result) {
  Finals finals;
  if (result.asaoka.made) finals.asaoka = result.asaoka.finalSettlement;
  if (result.hyperbolic.made) finals.hyperbolic = result.hyperbolic.finalSettlement;
  return finals;
}

std::string curveLine(const TimeCurve& curve, const TimeScale& time, const AxisMap& settlement,
                      const char* cls, const char* colour, const std::string& title) {
  PixelLine xy;
  for (const auto& [t, s] : curve)
    if (time.shows(t) && std::isfinite(s)) xy.emplace_back(time(t), settlement(s));
  if (xy.empty()) return {};
  std::string svg = "<g class=\"" + std::string(cls) + "\" stroke=\"" + colour + "\"><title>" +
                    escaped(title) + "</title><polyline class=\"time-line\" points=\"";
  for (const auto& [x, y] : simplified(xy)) svg += px(x) + "," + px(y) + " ";
  return svg + "\"/></g>";
}

std::string finalLine(double value, const AxisMap& settlement, const char* cls, const char* colour,
                      const std::string& title) {
  if (!std::isfinite(value)) return {};
  const double y = settlement(value);
  return "<g class=\"plate-final " + std::string(cls) + "\" stroke=\"" + colour + "\"><title>" +
         escaped(title) + "</title><path class=\"plate-final-line\" d=\"M" + px(kTimePlotLeft) +
         " " + px(y) + "H" + px(kTimePlotRight) + "\"/></g>";
}

std::string readingMarkers(const PageData& page, std::size_t plate, const TimeScale& time,
                           const AxisMap& settlement) {
  const std::vector<PlateReading>& readings = page.time->plates[plate].readings;
  std::string svg = "<g class=\"plate-readings\">";
  for (const PlateReading& reading : readings) {
    if (!time.shows(reading.time)) continue;
    svg += "<circle class=\"plate-reading\" cx=\"" + px(time(reading.time)) + "\" cy=\"" +
           px(settlement(reading.settlement)) + "\" r=\"3\"><title>" +
           escaped(timeWithUnit(reading.time, page.time->unit)) + ": " +
           fixed(reading.settlement, 3) + " " + escaped(page.units.settlement) +
           "</title></circle>";
  }
  return svg + "</g>";
}

void legend(std::string& svg, const PageData& page, std::size_t plate, const Finals& finals) {
  const TimeView& view = *page.time;
  const PlateResult& result = view.results.plates[plate];
  const std::vector<PlateReading>& readings = view.plates[plate].readings;
  double y = kTimePlotTop + 10;
  auto entry = [&](const std::string& symbol, const std::string& label, const char* series) {
    svg += symbol;
    svg += "<text class=\"legend-label plate-legend-value\" data-series=\"" + std::string(series) +
           "\" x=\"" + px(kTimeLegendLeft + 28) + "\" y=\"" + px(y + 4) + "\">" + escaped(label) +
           "</text>";
    y += 20;
  };
  auto stroke = [&](const char* colour, const char* cls) {
    return "<path class=\"" + std::string(cls) + "\" stroke=\"" + colour + "\" d=\"M" +
           px(kTimeLegendLeft) + " " + px(y) + "h22\"/>";
  };
  const std::string unit = page.units.settlement;
  if (!readings.empty()) {
    const std::size_t last = readings.size() - 1;
    text(svg, kTimeLegendLeft, y + 8,
         "At " + timeWithUnit(readings[last].time, view.unit) + " (" + unit + "):", "legend-title");
    y += 28;
    entry("<circle class=\"plate-reading\" cx=\"" + px(kTimeLegendLeft + 11) + "\" cy=\"" + px(y) +
              "\" r=\"3\"/>",
          "reading: " + fixed(readings[last].settlement, 3), "reading");
    if (last < result.modelSettlement.size())
      entry(stroke(kModelColour, "legend-line plate-model-line"),
            "model: " + fixed(result.modelSettlement[last], 3), "model");
    if (result.fit.made && last < result.fit.residuals.size())
      entry(stroke(kFittedColour, "legend-line plate-fitted-line"),
            "fitted: " + fixed(readings[last].settlement - result.fit.residuals[last], 3),
            "fitted");
  }
  if (!std::isfinite(finals.asaoka) && !std::isfinite(finals.hyperbolic)) return;
  text(svg, kTimeLegendLeft, y + 8, "Final settlement (" + unit + "):", "legend-title");
  y += 28;
  if (std::isfinite(finals.asaoka))
    entry(stroke(kAsaokaColour, "legend-line plate-final-line"),
          "Asaoka: " + fixed(finals.asaoka, 3), "asaoka");
  if (std::isfinite(finals.hyperbolic))
    entry(stroke(kHyperbolicColour, "legend-line plate-final-line"),
          "hyperbolic: " + fixed(finals.hyperbolic, 3), "hyperbolic");
}

}  // namespace

std::vector<double> plateTimes(const TimeView& view, std::size_t plate) {
  std::vector<double> times = view.results.times;
  for (const PlateReading& reading : view.plates[plate].readings) times.push_back(reading.time);
  std::sort(times.begin(), times.end());
  return times;
}

std::string plateChartSvg(const PageData& page, std::size_t plate, bool logarithmic) {
  const TimeView& view = *page.time;
  const PlateResult& result = view.results.plates[plate];
  const PlateInput& input = view.plates[plate];
  const std::vector<double> times = plateTimes(view, plate);
  if (times.empty()) return {};
  const TimeScale time = logarithmic ? logTimeScale(times, kTimePlotLeft, kTimePlotRight)
                                     : linearTimeScale(times, kTimePlotLeft, kTimePlotRight);
  const TimeCurve model = modelCurve(view, plate);
  const TimeCurve fitted = fittedCurve(view, plate);
  const Finals finals = finalsOf(result);
  double low = 0.0, high = 0.0;
  auto widen = [&](double s) {
    if (!std::isfinite(s)) return;
    low = std::min(low, s);
    high = std::max(high, s);
  };
  for (const PlateReading& reading : input.readings) widen(reading.settlement);
  for (const TimeCurve* curve : {&model, &fitted})
    for (const auto& point : *curve) widen(point.second);
  widen(finals.asaoka);
  widen(finals.hyperbolic);
  const Ticks ticks = ticksAround(low, high, 5);
  const AxisMap settlement{std::min(low, ticks.values.front()), std::max(high, ticks.values.back()),
                           kTimePlotTop, kTimePlotBottom};
  const std::string unit = page.units.settlement;

  std::string svg = "<svg class=\"plate-chart\" data-axis=\"" +
                    std::string(logarithmic ? "log" : "linear") + "\" data-plate=\"" +
                    std::to_string(plate + 1) + "\" data-readings=\"" +
                    std::to_string(input.readings.size()) +
                    "\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + px(kTimeChartWidth) +
                    " " + px(kTimeChartHeight) + "\" role=\"img\">";
  svg += "<title>Settlement at plate " + escaped(input.id) + " against time</title>";
  text(svg, kTimePlotLeft, 22,
       "Plate " + input.id + " at point " +
           pointNumber(page, static_cast<std::size_t>(std::max(result.point, 1) - 1)),
       "figure-title");
  timeAxis(svg, time, view.unit);
  leftAxis(svg, settlement, ticks, "Settlement (" + unit + "), downward");
  timePlotFrame(svg);
  svg += finalLine(finals.asaoka, settlement, "asaoka", kAsaokaColour,
                   "Asaoka's final settlement: " + fixed(finals.asaoka, 3) + " " + unit);
  svg += finalLine(finals.hyperbolic, settlement, "hyperbolic", kHyperbolicColour,
                   "The hyperbolic final settlement: " + fixed(finals.hyperbolic, 3) + " " + unit);
  svg += curveLine(model, time, settlement, "plate-model", kModelColour,
                   "The model with the values given");
  svg += curveLine(fitted, time, settlement, "plate-fitted", kFittedColour,
                   "The model with the fitted values");
  svg += readingMarkers(page, plate, time, settlement);
  legend(svg, page, plate, finals);
  return svg + "</svg>";
}

}  // namespace veldor::html
