/*
 * Appends to the caller's string the SVG for a plan plot's frame, its numbered ticks on the bottom
 * and left edges, and the X and Y axis titles. World values map to pixels through the PlanScale,
 * and the tick values come from ticksOver.
 */
#include "html/plan_axes.h"

#include <algorithm>

#include "html/chart_axes.h"
#include "html/markup_text.h"
#include "html/svg_parts.h"

namespace veldor::html {

void planAxes(std::string& svg, const PlanScale& s, const std::string& lengthUnit) {
  constexpr double kLeft = kPlanLeft;
  constexpr double kTop = kPlanTop;
  const double bottom = kTop + s.plotHeight;
  // Asks for about one x tick per 70 pixels, kept between 3 and 10: a 500 pixel plot asks for 7.
  const int count = static_cast<int>(std::max(3.0, std::min(10.0, s.plotWidth / 70)));
  const Ticks xt = ticksOver(s.box.xMin, s.box.xMax, count);
  // One y tick per 60 pixels, at least 3, with no upper bound.
  const Ticks yt =
      ticksOver(s.box.yMin, s.box.yMax, std::max(3, static_cast<int>(s.plotHeight / 60)));
  // Decimals follow the tick step, so the labels show as many digits as the step needs.
  const int xd = decimalsForStep(xt.step);
  const int yd = decimalsForStep(yt.step);
  svg += "<g class=\"axes\">";
  svg += "<rect class=\"frame\" x=\"" + px(kLeft) + "\" y=\"" + px(kTop) + "\" width=\"" +
         px(s.plotWidth) + "\" height=\"" + px(s.plotHeight) + "\"/>";
  for (double v : xt.values) {
    const double x = s.x(v);
    // Ticks point 5 pixels outward below the frame, and their labels centre 18 pixels down.
    svg += "<line class=\"tick\" x1=\"" + px(x) + "\" y1=\"" + px(bottom) + "\" x2=\"" + px(x) +
           "\" y2=\"" + px(bottom + 5) + "\"/>";
    svg += "<text class=\"tick-label\" x=\"" + px(x) + "\" y=\"" + px(bottom + 18) +
           "\" text-anchor=\"middle\">" + fixed(v, xd) + "</text>";
  }
  for (double v : yt.values) {
    const double y = s.y(v);
    svg += "<line class=\"tick\" x1=\"" + px(kLeft - 5) + "\" y1=\"" + px(y) + "\" x2=\"" +
           px(kLeft) + "\" y2=\"" + px(y) + "\"/>";
    svg += "<text class=\"tick-label\" x=\"" + px(kLeft - 8) + "\" y=\"" + px(y + 4) +
           "\" text-anchor=\"end\">" + fixed(v, yd) + "</text>";
  }
  const std::string unit = escaped(lengthUnit);
  svg += "<text class=\"axis-title\" x=\"" + px(kLeft + s.plotWidth / 2) + "\" y=\"" +
         px(bottom + 40) + "\" text-anchor=\"middle\">X (" + unit + ")</text>";
  // The Y title turns a quarter turn counter-clockwise about a point 16 pixels from the left edge,
  // level with the middle of the plot.
  svg += "<text class=\"axis-title\" transform=\"translate(16 " + px(kTop + s.plotHeight / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">Y (" + unit + ")</text>";
  svg += "</g>";
}

}  // namespace veldor::html
