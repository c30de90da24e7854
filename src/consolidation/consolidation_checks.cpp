#include "consolidation/consolidation_checks.h"

#include <utility>

#include "model/value_text.h"

namespace veldor::consolidation {
namespace {

constexpr std::int32_t kOutOfRange = 15;

Issue issueOf(std::int32_t layer, std::string field, double value, std::string message) {
  return Issue{kOutOfRange,      ItemKind::kLayer, layer,
               std::move(field), valueText(value), std::move(message)};
}

}  // namespace

std::optional<Issue> checkTimeFactor(std::int32_t layer, std::string field, double value) {
  if (value >= 0.0) return std::nullopt;
  return issueOf(layer, std::move(field), value, "a time factor is 0 or more");
}

std::optional<Issue> checkDegree(std::int32_t layer, std::string field, double value) {
  if (value >= 0.0 && value < 1.0) return std::nullopt;
  return issueOf(layer, std::move(field), value,
                 "a degree of consolidation to reach lies in [0, 1): full consolidation takes "
                 "infinite time");
}

std::optional<Issue> checkDepth(std::int32_t layer, std::string field, double value,
                                const InitialExcess& excess) {
  if (excess.positionOf(value) == excess.positionOf(value)) return std::nullopt;
  return issueOf(layer, std::move(field), value, "the depth lies outside the layer");
}

}  // namespace veldor::consolidation
