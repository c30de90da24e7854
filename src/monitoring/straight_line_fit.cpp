#include "monitoring/straight_line_fit.h"

#include <cstddef>
#include <limits>

namespace veldor::monitoring {
namespace {

double mean(std::span<const double> values) {
  double sum = 0.0;
  for (double value : values) sum += value;
  return sum / static_cast<double>(values.size());
}

}  // namespace

StraightLine fitStraightLine(std::span<const double> x, std::span<const double> y) {
  const double meanX = mean(x);
  const double meanY = mean(y);
  double sxx = 0.0;
  double sxy = 0.0;
  double syy = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double dx = x[i] - meanX;
    const double dy = y[i] - meanY;
    sxx += dx * dx;
    sxy += dx * dy;
    syy += dy * dy;
  }
  if (sxx == 0.0) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    return StraightLine{kNaN, kNaN, kNaN};
  }
  const double slope = sxy / sxx;
  const double determination = syy == 0.0 ? 1.0 : (sxy / sxx) * (sxy / syy);
  return StraightLine{meanY - slope * meanX, slope, determination};
}

}  // namespace veldor::monitoring
