#include "html/chart_axes.h"

#include <cmath>

namespace veldor::html {

Ticks ticksOver(double low, double high, int count) {
  if (!(high > low)) high = low + 1.0;
  const double raw = (high - low) / (count > 0 ? count : 1);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double step = 10.0 * power;
  for (double mantissa : {1.0, 2.0, 2.5, 5.0}) {
    if (mantissa * power >= raw * (1.0 - 1e-9)) {
      step = mantissa * power;
      break;
    }
  }
  Ticks ticks{{}, step};
  const double first = std::ceil(low / step - 1e-9);
  const double last = std::floor(high / step + 1e-9);
  for (double k = first; k <= last + 0.5; k += 1.0) ticks.values.push_back(k * step);
  return ticks;
}

}  // namespace veldor::html
