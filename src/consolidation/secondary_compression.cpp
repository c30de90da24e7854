#include "consolidation/secondary_compression.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "elementary/double_functions.h"
#include "model/value_text.h"

namespace veldor::consolidation {
namespace {

constexpr std::int32_t kOutOfRange = 15;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

Issue issueOf(std::int32_t layer, std::string field, double value, std::string message) {
  return Issue{kOutOfRange,      ItemKind::kLayer, layer,
               std::move(field), valueText(value), std::move(message)};
}

bool isFinite(double value) { return value > -kInfinity && value < kInfinity; }

std::optional<Issue> checkVoidRatios(std::int32_t layer, const SecondaryCompressionInput& input) {
  if (!(input.initialVoidRatio > 0.0 && isFinite(input.initialVoidRatio))) {
    return issueOf(layer, "initial_void_ratio", input.initialVoidRatio,
                   "the initial void ratio is a finite number above 0");
  }
  const double after = voidRatioAfterPrimary(input.initialVoidRatio, input.primaryStrain);
  if (!(input.primaryStrain >= 0.0 && after > 0.0)) {
    return issueOf(layer, "primary_strain", input.primaryStrain,
                   std::string("the primary strain is 0 or more and leaves a void ratio above 0 "
                               "(here ")
                       .append(valueText(after))
                       .append(")"));
  }
  return std::nullopt;
}

std::optional<Issue> checkInput(std::int32_t layer, const SecondaryCompressionInput& input) {
  if (input.form != SecondaryIndex::kStrain && input.form != SecondaryIndex::kVoidRatio) {
    return Issue{kOutOfRange,
                 ItemKind::kLayer,
                 layer,
                 "secondary_index_form",
                 std::to_string(static_cast<std::int32_t>(input.form)),
                 "the secondary compression index is 1 (a strain) or 2 (a void ratio) per log "
                 "cycle"};
  }
  if (!(input.index >= 0.0 && isFinite(input.index))) {
    return issueOf(layer, "secondary_index", input.index,
                   "the secondary compression index is a finite number, 0 or more");
  }
  if (input.form == SecondaryIndex::kVoidRatio) {
    if (auto issue = checkVoidRatios(layer, input)) return issue;
  }
  if (!(input.thickness > 0.0 && isFinite(input.thickness))) {
    return issueOf(layer, "thickness", input.thickness,
                   "the layer's thickness is a finite number above 0");
  }
  if (!(input.endOfPrimary > 0.0 && isFinite(input.endOfPrimary))) {
    return issueOf(layer, "end_of_primary", input.endOfPrimary,
                   "the end of primary consolidation is a finite time above 0");
  }
  return std::nullopt;
}

}  // namespace

double voidRatioAfterPrimary(double initialVoidRatio, double primaryStrain) {
  return initialVoidRatio - (1.0 + initialVoidRatio) * primaryStrain;
}

std::variant<SecondaryCompression, Issue> SecondaryCompression::make(
    std::int32_t layer, const SecondaryCompressionInput& input) {
  if (auto issue = checkInput(layer, input)) return *std::move(issue);
  SecondaryCompression creep;
  creep.strainIndex_ = input.form == SecondaryIndex::kStrain
                           ? input.index
                           : input.index / (1.0 + voidRatioAfterPrimary(input.initialVoidRatio,
                                                                        input.primaryStrain));
  creep.thickness_ = input.thickness;
  creep.endOfPrimary_ = input.endOfPrimary;
  return creep;
}

double SecondaryCompression::settlementAt(double time) const {
  if (!(time >= 0.0)) return std::numeric_limits<double>::quiet_NaN();
  if (time <= endOfPrimary_) return 0.0;
  return strainIndex_ * thickness_ * elementary::log10(time / endOfPrimary_);
}

}  // namespace veldor::consolidation
