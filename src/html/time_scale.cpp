#include "html/time_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "html/chart_axes.h"
#include "html/markup_text.h"

namespace veldor::html {

namespace {

constexpr int kLinearTicks = 6;

double leastPositive(const std::vector<double>& times) {
  double least = std::numeric_limits<double>::infinity();
  for (double t : times)
    if (t > 0) least = std::min(least, t);
  return least;
}

double largest(const std::vector<double>& times) {
  double high = 0.0;
  for (double t : times)
    if (std::isfinite(t)) high = std::max(high, t);
  return high;
}

}  // namespace

double TimeScale::operator()(double time) const {
  if (!logarithmic) return AxisMap{low, high, pixelLow, pixelHigh}(time);
  if (!(time > 0)) return pixelLow;
  return AxisMap{std::log10(low), std::log10(high), pixelLow, pixelHigh}(std::log10(time));
}

bool spansDecades(const std::vector<double>& times) {
  const double least = leastPositive(times);
  return std::isfinite(least) && largest(times) > 100.0 * least;
}

TimeScale linearTimeScale(const std::vector<double>& times, double pixelLow, double pixelHigh) {
  double earliest = 0.0;
  for (double t : times)
    if (std::isfinite(t)) earliest = std::min(earliest, t);
  const Ticks ticks = ticksAround(earliest, largest(times), kLinearTicks);
  return {false, ticks.values.front(), ticks.values.back(), pixelLow, pixelHigh};
}

TimeScale logTimeScale(const std::vector<double>& times, double pixelLow, double pixelHigh) {
  double least = leastPositive(times);
  if (!std::isfinite(least)) least = 1.0;
  const double lowDecade = std::floor(std::log10(least) + 1e-9);
  const double highDecade =
      std::max(lowDecade + 1.0, std::ceil(std::log10(std::max(largest(times), least)) - 1e-9));
  return {true, std::pow(10.0, lowDecade), std::pow(10.0, highDecade), pixelLow, pixelHigh};
}

std::vector<double> timeTicks(const TimeScale& scale) {
  if (!scale.logarithmic) return ticksAround(scale.low, scale.high, kLinearTicks).values;
  std::vector<double> ticks;
  const auto first = static_cast<int>(std::lround(std::log10(scale.low)));
  const auto last = static_cast<int>(std::lround(std::log10(scale.high)));
  for (int k = first; k <= last; ++k) ticks.push_back(std::pow(10.0, k));
  return ticks;
}

std::vector<double> minorTimeTicks(const TimeScale& scale) {
  std::vector<double> ticks;
  if (!scale.logarithmic) return ticks;
  const std::vector<double> decades = timeTicks(scale);
  for (std::size_t k = 0; k + 1 < decades.size(); ++k)
    for (int m = 2; m <= 9; ++m) ticks.push_back(m * decades[k]);
  return ticks;
}

std::string timeText(double time) {
  if (std::isnan(time)) return "-";
  if (time == std::numeric_limits<double>::infinity()) return "never";
  if (time == 0.0) return "0";
  const int decimals =
      std::clamp(2 - static_cast<int>(std::floor(std::log10(std::fabs(time)))), 0, 9);
  std::string text = fixed(time, decimals);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

}  // namespace veldor::html
