#include "consolidation/initial_excess.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "model/value_text.h"

namespace veldor::consolidation {
namespace {

constexpr std::int32_t kOutOfRange = 15;
constexpr double kShortestPiece = 1e-4;  // of the layer's thickness

Issue issueOf(std::int32_t layer, std::string field, std::string value, std::string message) {
  return Issue{kOutOfRange,      ItemKind::kLayer, layer,
               std::move(field), std::move(value), std::move(message)};
}

std::string pointField(const char* list, std::size_t index) {
  std::string field = list;
  return field.append("/").append(std::to_string(index + 1));
}

}  // namespace

std::variant<InitialExcess, Issue> InitialExcess::make(std::int32_t layer,
                                                       std::span<const double> depths,
                                                       std::span<const double> values,
                                                       Drainage drainage) {
  if (drainage != Drainage::kTop && drainage != Drainage::kBase &&
      drainage != Drainage::kTopAndBase) {
    return issueOf(layer, "drainage", std::to_string(static_cast<std::int32_t>(drainage)),
                   "the drainage is 1 (top), 2 (base) or 3 (top and base)");
  }
  if (depths.size() < 2) {
    return issueOf(layer, "depths", std::to_string(depths.size()),
                   "the initial excess pore pressure needs at least two depth points");
  }
  if (values.size() != depths.size()) {
    return issueOf(
        layer, "values", std::to_string(values.size()),
        "there are " + std::to_string(depths.size()) + " depth points; each needs one value");
  }
  for (std::size_t i = 0; i < depths.size(); ++i) {
    if (!std::isfinite(depths[i])) {
      return issueOf(layer, pointField("depths", i), valueText(depths[i]),
                     "a depth is a finite number");
    }
    if (!std::isfinite(values[i])) {
      return issueOf(layer, pointField("values", i), valueText(values[i]),
                     "an initial excess pore pressure is a finite number");
    }
  }
  const double thickness = depths.back() - depths.front();
  if (!std::isfinite(thickness)) {
    return issueOf(layer, pointField("depths", depths.size() - 1), valueText(depths.back()),
                   "the layer's thickness exceeds the largest number");
  }
  for (std::size_t i = 1; i < depths.size(); ++i) {
    if (!(depths[i] - depths[i - 1] >= kShortestPiece * thickness) || !(thickness > 0.0)) {
      return issueOf(layer, pointField("depths", i), valueText(depths[i]),
                     "the depths increase, each at least 1/10000 of the layer's thickness below "
                     "the one before");
    }
  }
  const bool anyPositive =
      std::any_of(values.begin(), values.end(), [](double v) { return v > 0; });
  const bool anyNegative =
      std::any_of(values.begin(), values.end(), [](double v) { return v < 0; });
  if (anyPositive == anyNegative) {
    const auto mixed = std::find_if(values.begin(), values.end(),
                                    [&](double v) { return anyPositive ? v < 0.0 : true; });
    return issueOf(layer, pointField("values", mixed - values.begin()), valueText(*mixed),
                   anyPositive ? "the initial excess pore pressures have one sign throughout the "
                                 "layer (all loading or all unloading)"
                               : "the initial excess pore pressure is 0 throughout the layer");
  }

  InitialExcess excess;
  excess.drainage_ = drainage;
  excess.top_ = depths.front();
  excess.thickness_ = thickness;
  const bool fromBase = drainage == Drainage::kBase;
  for (std::size_t k = 0; k < depths.size(); ++k) {
    const std::size_t i = fromBase ? depths.size() - 1 - k : k;
    excess.positions_.push_back(fromBase ? (depths.back() - depths[i]) / thickness
                                         : (depths[i] - depths.front()) / thickness);
    excess.values_.push_back(values[i]);
  }
  excess.positions_.front() = 0.0;
  excess.positions_.back() = 1.0;
  for (std::size_t i = 1; i < excess.positions_.size(); ++i) {
    excess.integral_ += (excess.positions_[i] - excess.positions_[i - 1]) *
                        (excess.values_[i] + excess.values_[i - 1]) / 2.0;
  }
  return excess;
}

double InitialExcess::positionOf(double depth) const {
  const double below = depth - top_;
  if (!(below >= 0.0 && below <= thickness_)) return std::numeric_limits<double>::quiet_NaN();
  return drainage_ == Drainage::kBase ? (thickness_ - below) / thickness_ : below / thickness_;
}

double InitialExcess::valueAt(double position) const {
  const auto after = std::upper_bound(positions_.begin() + 1, positions_.end() - 1, position);
  const std::size_t i = after - positions_.begin();
  const double share = (position - positions_[i - 1]) / (positions_[i] - positions_[i - 1]);
  return values_[i - 1] + share * (values_[i] - values_[i - 1]);
}

}  // namespace veldor::consolidation
