#pragma once

#include <string>
#include <vector>

namespace veldor::html {

// Where a time falls across a chart: linearly between the axis' ends, or on the logarithm of
// time between whole decades. A time the axis cannot show (at or before 0 on a logarithmic
// one) falls on its low end.
struct TimeScale {
  bool logarithmic = false;
  double low = 0, high = 1;  // the axis' ends, in the unit of time
  double pixelLow = 0, pixelHigh = 1;

  double operator()(double time) const;
  bool shows(double time) const { return !logarithmic || time > 0; }
};

// Whether the positive times span more than two decades (the largest over the least is more
// than 100): such times read better on a logarithmic axis.
bool spansDecades(const std::vector<double>& times);

// A linear axis from 0 (or the earliest time, when before 0) to a round value at or past the
// latest time, with its round ticks.
TimeScale linearTimeScale(const std::vector<double>& times, double pixelLow, double pixelHigh);

// A logarithmic axis from the decade at or below the least positive time to the decade at or
// above the largest; at least one decade wide.
TimeScale logTimeScale(const std::vector<double>& times, double pixelLow, double pixelHigh);

// The labelled ticks: each decade of a logarithmic axis, round steps of a linear one.
std::vector<double> timeTicks(const TimeScale& scale);

// The unlabelled ticks between a logarithmic axis' decades (2 to 9 times each); none on a
// linear one.
std::vector<double> minorTimeTicks(const TimeScale& scale);

// A time to three significant figures without trailing zeros ("0.385", "2.5", "1200"); "never"
// for +infinity, "-" for a value that is not a number.
std::string timeText(double time);

}  // namespace veldor::html
