#pragma once

#include <vector>

namespace veldor::html {

// Round tick values with about count intervals, and their step.
struct Ticks {
  std::vector<double> values;
  double step;
};

// The ticks that lie within [low, high].
Ticks ticksOver(double low, double high, int count);

// The ticks of an axis grown to round values at both ends, so that the first tick is at or
// below low and the last at or above high.
Ticks ticksAround(double low, double high, int count);

// A linear map from a value range onto a pixel range.
struct AxisMap {
  double valueLow, valueHigh, pixelLow, pixelHigh;

  double operator()(double value) const {
    if (valueHigh == valueLow) return pixelLow;
    return pixelLow + (value - valueLow) * (pixelHigh - pixelLow) / (valueHigh - valueLow);
  }
};

}  // namespace veldor::html
