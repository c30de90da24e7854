#include "monitoring/asaoka.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "elementary/double_functions.h"
#include "model/value_text.h"
#include "monitoring/straight_line_fit.h"

namespace veldor::monitoring {
namespace {

constexpr double kPiSquared = 9.869604401089358;  // pi^2 rounded to double
constexpr std::size_t kLeastResampled = 3;
constexpr double kMostResampled = 100000.0;
constexpr double kLastPointAllowance = 1e-9;  // of an interval

double defaultInterval(std::span<const Reading> readings, double start) {
  std::size_t after = 0;
  for (const Reading& reading : readings) after += reading.time > start ? 1 : 0;
  return (readings.back().time - start) / static_cast<double>(after);
}

// The intervals from the start to the last point resampled.
double stepsOf(std::span<const Reading> readings, double start, double interval) {
  return std::floor((readings.back().time - start) / interval + kLastPointAllowance);
}

std::vector<Reading> resample(std::span<const Reading> readings, double start, double interval,
                              double steps) {
  const double last = readings.back().time;
  std::vector<Reading> series;
  for (double k = 0.0; k <= steps; k += 1.0) {
    const double time = std::fmin(start + k * interval, last);
    series.push_back({time, settlementAt(readings, time)});
  }
  return series;
}

}  // namespace

std::variant<AsaokaEstimate, Issue> estimateByAsaoka(std::span<const Reading> readings,
                                                     const AsaokaOptions& options) {
  if (auto issue = checkReadings(readings, 2)) return *issue;
  const double start = options.startTime.value_or(readings.front().time);
  if (auto issue = checkStartTime(readings, start)) return *issue;
  const double interval = options.interval.value_or(defaultInterval(readings, start));
  if (!(interval > 0.0 && std::isfinite(interval))) {
    return monitoringIssue("interval", valueText(interval),
                           "the resampling interval is a finite number greater than 0");
  }
  const double steps = stepsOf(readings, start, interval);
  if (!(steps < kMostResampled)) {
    return monitoringIssue("interval", valueText(interval),
                           "the interval gives more than 100000 resampled points over the "
                           "readings; take a longer one");
  }
  std::vector<Reading> series = resample(readings, start, interval, steps);
  if (series.size() < kLeastResampled) {
    std::string message = "the readings from the start time give ";
    message.append(std::to_string(series.size()))
        .append(" resampled points at this interval; the regression needs at least 3");
    return monitoringIssue("interval", valueText(interval), std::move(message));
  }
  std::vector<double> previous;
  std::vector<double> current;
  for (std::size_t i = 1; i < series.size(); ++i) {
    previous.push_back(series[i - 1].settlement);
    current.push_back(series[i].settlement);
  }
  const StraightLine line = fitStraightLine(previous, current);
  if (std::isnan(line.slope)) {
    return monitoringIssue("readings", valueText(series.front().settlement),
                           "the resampled settlements do not change: there is nothing to fit");
  }
  if (!(line.slope > 0.0 && line.slope < 1.0)) {
    return monitoringIssue(
        "slope", valueText(line.slope),
        "the slope b1 of S_i on S_(i-1) lies outside (0, 1): the settlements do not converge to "
        "a final value");
  }
  const double rate = -4.0 * elementary::naturalLog(line.slope) / (kPiSquared * interval);
  return AsaokaEstimate{interval,   std::move(series),  line.intercept,
                        line.slope, line.determination, line.intercept / (1.0 - line.slope),
                        rate};
}

}  // namespace veldor::monitoring
