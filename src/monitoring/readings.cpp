#include "monitoring/readings.h"

#include <cmath>
#include <utility>

#include "model/value_text.h"

namespace veldor::monitoring {

Issue monitoringIssue(std::string field, std::string value, std::string message) {
  return Issue{kOutOfRange,      ItemKind::kProblem, 0,
               std::move(field), std::move(value),   std::move(message)};
}

std::string readingField(std::size_t position, const char* part) {
  std::string field = "readings/";
  return field.append(std::to_string(position + 1)).append("/").append(part);
}

std::optional<Issue> checkReadings(std::span<const Reading> readings, std::size_t least) {
  if (readings.size() < least) {
    std::string message = "the method needs at least ";
    message.append(std::to_string(least)).append(" readings");
    return monitoringIssue("readings", std::to_string(readings.size()), std::move(message));
  }
  for (std::size_t i = 0; i < readings.size(); ++i) {
    if (!std::isfinite(readings[i].time)) {
      return monitoringIssue(readingField(i, "time"), valueText(readings[i].time),
                             "a reading's time is a finite number");
    }
    if (!std::isfinite(readings[i].settlement)) {
      return monitoringIssue(readingField(i, "settlement"), valueText(readings[i].settlement),
                             "a reading's settlement is a finite number");
    }
    if (i > 0 && !(readings[i].time > readings[i - 1].time)) {
      return monitoringIssue(readingField(i, "time"), valueText(readings[i].time),
                             "the readings' times increase strictly");
    }
  }
  return std::nullopt;
}

std::optional<Issue> checkStartTime(std::span<const Reading> readings, double start) {
  if (start >= readings.front().time && start < readings.back().time) return std::nullopt;
  return monitoringIssue("start time", valueText(start),
                         "the start time lies from the first reading's time to before the last's");
}

double settlementAt(std::span<const Reading> readings, double time) {
  std::size_t after = 1;
  while (after + 1 < readings.size() && readings[after].time < time) ++after;
  const Reading& a = readings[after - 1];
  const Reading& b = readings[after];
  if (time == b.time) return b.settlement;
  const double share = (time - a.time) / (b.time - a.time);
  return a.settlement + share * (b.settlement - a.settlement);
}

}  // namespace veldor::monitoring
