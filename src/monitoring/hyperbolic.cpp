#include "monitoring/hyperbolic.h"

#include <cstddef>
#include <string>
#include <vector>

#include "model/value_text.h"
#include "monitoring/straight_line_fit.h"

namespace veldor::monitoring {
namespace {

constexpr std::size_t kLeastReadings = 3;  // after the start time

}  // namespace

double HyperbolicEstimate::settlementAt(double time) const {
  const double elapsed = time - startTime;
  return startSettlement + elapsed / (intercept + slope * elapsed);
}

std::variant<HyperbolicEstimate, Issue> estimateByHyperbola(std::span<const Reading> readings,
                                                            const HyperbolicOptions& options) {
  if (auto issue = checkReadings(readings, 2)) return *issue;
  const double start = options.startTime.value_or(readings.front().time);
  if (auto issue = checkStartTime(readings, start)) return *issue;
  const double startSettlement = settlementAt(readings, start);
  std::vector<double> elapsed;
  std::vector<double> ratio;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    if (!(readings[i].time > start)) continue;
    const double gain = readings[i].settlement - startSettlement;
    if (!(gain > 0.0)) {
      std::string message = "a settlement after the start time exceeds the settlement there, ";
      return monitoringIssue(readingField(i, "settlement"), valueText(readings[i].settlement),
                             message.append(valueText(startSettlement)));
    }
    elapsed.push_back(readings[i].time - start);
    ratio.push_back(elapsed.back() / gain);
  }
  if (elapsed.size() < kLeastReadings) {
    std::string message = "the hyperbola needs at least 3 readings after the start time, found ";
    return monitoringIssue("start time", valueText(start),
                           message.append(std::to_string(elapsed.size())));
  }
  const StraightLine line = fitStraightLine(elapsed, ratio);
  if (!(line.slope > 0.0)) {
    return monitoringIssue("slope", valueText(line.slope),
                           "the slope b of (t - t0)/(S - S0) on t - t0 is not above 0: the "
                           "settlements do not level off towards a final value");
  }
  if (!(line.intercept > 0.0)) {
    return monitoringIssue("intercept", valueText(line.intercept),
                           "the intercept a of (t - t0)/(S - S0) on t - t0 is not above 0: the "
                           "readings after the start do not follow a hyperbola from it");
  }
  return HyperbolicEstimate{start,      startSettlement,    line.intercept,
                            line.slope, line.determination, startSettlement + 1.0 / line.slope};
}

}  // namespace veldor::monitoring
