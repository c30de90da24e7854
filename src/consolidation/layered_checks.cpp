#include "consolidation/layered_checks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "model/value_text.h"

namespace veldor::consolidation {
namespace {

constexpr std::int32_t kOutOfRange = 15;

Issue issueOf(ItemKind kind, std::int32_t index, std::string field, std::string value,
              std::string message) {
  return Issue{kOutOfRange, kind, index, std::move(field), std::move(value), std::move(message)};
}

Issue stackIssue(std::string field, std::string value, std::string message) {
  return issueOf(ItemKind::kProblem, 0, std::move(field), std::move(value), std::move(message));
}

std::string pointField(const char* list, std::size_t index) {
  std::string field = list;
  return field.append("/").append(std::to_string(index + 1));
}

bool positiveFinite(double value) { return value > 0.0 && std::isfinite(value); }

}  // namespace

std::optional<Issue> checkStack(std::span<const ConsolidatingLayer> layers, bool topOpen,
                                bool baseOpen, double shortestTime) {
  if (layers.empty())
    return stackIssue("layers", "0", "a consolidating stack has at least one layer");
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const auto layer = static_cast<std::int32_t>(i + 1);
    const std::pair<const char*, double> fields[] = {{"thickness", layers[i].thickness},
                                                     {"coefficient", layers[i].coefficient},
                                                     {"storage", layers[i].storage}};
    for (const auto& [field, value] : fields) {
      if (positiveFinite(value)) continue;
      return issueOf(
          ItemKind::kLayer, layer, field, valueText(value),
          std::string("the ").append(field).append(" of a consolidating layer is a finite number "
                                                   "above 0"));
    }
  }
  if (!topOpen && !baseOpen) {
    return stackIssue("drainage", "closed top and base",
                      "at least one face of the stack drains: with both closed the excess pore "
                      "pressure never dissipates");
  }
  if (!positiveFinite(shortestTime)) {
    return stackIssue("shortestTime", valueText(shortestTime),
                      "the shortest time asked is a finite number above 0");
  }
  return std::nullopt;
}

std::optional<Issue> checkExcessProfile(std::span<const double> depths,
                                        std::span<const double> values, double thickness) {
  if (depths.size() < 2) {
    return stackIssue("depths", std::to_string(depths.size()),
                      "the initial excess pore pressure needs at least two depth points");
  }
  if (values.size() != depths.size()) {
    return stackIssue("values", std::to_string(values.size()),
                      std::string("there are ")
                          .append(std::to_string(depths.size()))
                          .append(" depth points; each needs one value"));
  }
  for (std::size_t i = 0; i < depths.size(); ++i) {
    const bool above = i > 0 ? depths[i] > depths[i - 1] : depths[i] >= 0.0;
    if (!above || !(depths[i] <= thickness)) {
      return stackIssue(pointField("depths", i), valueText(depths[i]),
                        std::string("the depths increase from 0 or more to at most the stack's "
                                    "thickness ")
                            .append(valueText(thickness)));
    }
    if (!std::isfinite(values[i])) {
      return stackIssue(pointField("values", i), valueText(values[i]),
                        "an initial excess pore pressure is a finite number");
    }
  }
  return std::nullopt;
}

}  // namespace veldor::consolidation
