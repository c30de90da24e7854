/*
 * Draws one section's settlement profile as an inline SVG chart. sectionProfile samples
 * kSectionSamples positions along the section. The range of the samples that have a settlement
 * sets the settlement ticks, and both axes map onto a fixed plot box. After the frame, axes and
 * gridlines, each run of consecutive on-map samples becomes one polyline. A gap in the map breaks
 * the line, and a note replaces the line when no sample lies on the map.
 */
#include "html/map_section_chart.h"

#include <algorithm>

#include "html/chart_axes.h"
#include "html/markup_text.h"
#include "html/svg_parts.h"

namespace veldor::html {

namespace {

constexpr double kWidth = 780, kHeight = 250;
// The plot box's edges in viewBox pixels; the first settlement tick is placed at kTop and the last
// at kBottom.
constexpr double kLeft = 70, kRight = 760, kTop = 40, kBottom = 195;

}  // namespace

std::string sectionChartSvg(const MapSurface& surface, const MapSectionView& section,
                            const UnitNames& units) {
  const std::vector<SectionSample> samples = sectionProfile(surface, section, kSectionSamples);
  const std::string id = escaped(trimmed(section.id));
  // low and high span only the samples that have a settlement; with none they stay 0 and any stays
  // false.
  double low = 0, high = 0;
  bool any = false;
  for (const SectionSample& sample : samples) {
    if (!sample.settlement) continue;
    low = any ? std::min(low, *sample.settlement) : *sample.settlement;
    high = any ? std::max(high, *sample.settlement) : *sample.settlement;
    any = true;
  }
  const double length = samples.back().distance;
  const Ticks distanceTicks = ticksOver(0, length, 8);
  const Ticks settlementTicks = ticksAround(low, high, 5);
  // A section whose ends coincide has length 0; a span of 1 avoids a zero-width axis, and every
  // sample then lands at kLeft.
  const AxisMap x{0, length > 0 ? length : 1, kLeft, kRight};
  const AxisMap y{settlementTicks.values.front(), settlementTicks.values.back(), kTop, kBottom};

  std::string svg = "<title>Section " + id + "</title>";
  text(svg, kLeft, 22,
       "Section " + std::string(trimmed(section.id)) + ": total settlement from (" +
           fixed(section.fromX, 2) + ", " + fixed(section.fromY, 2) + ") to (" +
           fixed(section.toX, 2) + ", " + fixed(section.toY, 2) + ")",
       "figure-title");
  svg += "<rect class=\"frame\" x=\"" + px(kLeft) + "\" y=\"" + px(kTop) + "\" width=\"" +
         px(kRight - kLeft) + "\" height=\"" + px(kBottom - kTop) + "\"/>";
  valueAxis(svg, x, distanceTicks, "Distance along the section (" + units.length + ")", kTop,
            kBottom);
  // The tick labels get the decimals their step needs, capped at 4: a step of 0.25 gives 2.
  const int decimals = std::min(decimalsForStep(settlementTicks.step), 4);
  for (double v : settlementTicks.values) {
    line(svg, kLeft, y(v), kRight, y(v), "gridline");
    line(svg, kLeft - 5, y(v), kLeft, y(v), "tick");
    text(svg, kLeft - 8, y(v) + 4, fixed(v, decimals), "tick-label", "end");
  }
  svg += "<text class=\"axis-title\" transform=\"translate(16 " + px(0.5 * (kTop + kBottom)) +
         ") rotate(-90)\" text-anchor=\"middle\">Settlement (" + escaped(units.settlement) +
         ")</text>";
  // stretch collects the pixel points of consecutive on-map samples; finish writes them only when
  // there are at least two, so a lone on-map sample between gaps draws nothing.
  PixelLine stretch;
  auto finish = [&] {
    if (stretch.size() >= 2) svg += polyline(stretch, "section-line");
    stretch.clear();
  };
  for (const SectionSample& sample : samples) {
    if (!sample.settlement) {
      finish();
      continue;
    }
    stretch.push_back({x(sample.distance), y(*sample.settlement)});
  }
  finish();
  // The note is drawn only when no sample has a settlement, so the chart shows frame and axes but
  // no line.
  if (!any)
    text(svg, 0.5 * (kLeft + kRight), 0.5 * (kTop + kBottom), "The section lies outside the map.",
         "empty-note", "middle");
  // The escaped id goes into both data-id and the aria-label.
  return "<svg class=\"section-chart\" data-id=\"" + id +
         "\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + px(kWidth) + " " + px(kHeight) +
         "\" role=\"img\" aria-label=\"Section " + id + "\">" + svg + "</svg>";
}

}  // namespace veldor::html
