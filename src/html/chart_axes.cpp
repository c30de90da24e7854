/*
 * Picks a round tick step for a value range and lists its multiples, either those inside the range
 * or enough to cover it; an empty or reversed range is first widened to one unit above low.
 */
#include "html/chart_axes.h"

#include <cmath>

namespace veldor::html {

namespace {

// For 0 to 7 over 5 intervals: raw is 1.4 and power 1, so 2 is the first mantissa not below it;
// ticksOver then gives 0, 2, 4, 6 and ticksAround 0 to 8.
double roundStep(double low, double high, int count) {
  const double raw = (high - low) / (count > 0 ? count : 1);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double mantissa : {1.0, 2.0, 2.5, 5.0}) {
    if (mantissa * power >= raw * (1.0 - 1e-9)) return mantissa * power;
  }
  return 10.0 * power;
}

}  // namespace

Ticks ticksOver(double low, double high, int count) {
  if (!(high > low)) high = low + 1.0;
  const double step = roundStep(low, high, count);
  Ticks ticks{{}, step};
  const double first = std::ceil(low / step - 1e-9);
  const double last = std::floor(high / step + 1e-9);
  for (double k = first; k <= last + 0.5; k += 1.0) ticks.values.push_back(k * step);
  return ticks;
}

Ticks ticksAround(double low, double high, int count) {
  if (!(high > low)) high = low + 1.0;
  const double step = roundStep(low, high, count);
  Ticks ticks{{}, step};
  const double first = std::floor(low / step + 1e-9);
  const double last = std::ceil(high / step - 1e-9);
  for (double k = first; k <= last + 0.5; k += 1.0) ticks.values.push_back(k * step);
  return ticks;
}

}  // namespace veldor::html
