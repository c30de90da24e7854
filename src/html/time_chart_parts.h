#pragma once

#include <cstddef>
#include <string>

#include "html/chart_axes.h"
#include "html/page_data.h"
#include "html/time_scale.h"

namespace veldor::html {

// What the charts of settlement in time share: the plot's frame in a figure 780 px wide, the
// legend right of it, and the colours of their lines.
inline constexpr double kTimeChartWidth = 780;
inline constexpr double kTimePlotLeft = 72;
inline constexpr double kTimePlotRight = 552;
inline constexpr double kTimePlotTop = 40;
inline constexpr double kTimePlotBottom = 340;
inline constexpr double kTimeChartHeight = kTimePlotBottom + 56;
inline constexpr double kTimeLegendLeft = 572;

// The point whose settlement at the last time is the largest (the first of equals), by its
// position in TimeResults::points; by its final primary settlement when no time was asked.
std::size_t largestPointInTime(const TimeResults& results);

// The number of the point at position p of the results, as its input gives it.
std::string pointNumber(const PageData& page, std::size_t p);

// The colour of the k-th of several lines (0-based): the colour-blind safe set of Okabe and
// Ito, without its yellow, repeated past its seventh.
std::string lineColour(std::size_t k);

// A time with its unit, singular or plural ("1 year", "2.5 days").
std::string timeWithUnit(double time, const std::string& unit);

// A value axis up the left edge of the plot: horizontal gridlines, ticks, labels and the
// axis title turned upright.
void leftAxis(std::string& svg, const AxisMap& map, const Ticks& ticks, const std::string& title);

// The time axis along the bottom of the plot: gridlines (and a logarithmic axis' minor ones),
// ticks, their labels and the axis title in the unit of time.
void timeAxis(std::string& svg, const TimeScale& time, const std::string& unit);

// The plot's outline.
void timePlotFrame(std::string& svg);

}  // namespace veldor::html
