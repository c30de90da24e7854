#pragma once

#include <vector>

namespace veldor::html {

// Round tick values covering [low, high] with about count intervals, and their step.
struct Ticks {
  std::vector<double> values;
  double step;
};

Ticks ticksOver(double low, double high, int count);

// A linear map from a value range onto a pixel range.
struct AxisMap {
  double valueLow, valueHigh, pixelLow, pixelHigh;

  double operator()(double value) const {
    if (valueHigh == valueLow) return pixelLow;
    return pixelLow + (value - valueLow) * (pixelHigh - pixelLow) / (valueHigh - valueLow);
  }
};

}  // namespace veldor::html
