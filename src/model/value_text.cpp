#include "model/value_text.h"

#include <charconv>
#include <cmath>

namespace veldor {

std::string valueText(std::int32_t value) {
  char digits[16];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

namespace {

template <typename Real>
std::string realText(Real value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char digits[64];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

std::string valueText(float value) { return realText(value); }

std::string valueText(double value) { return realText(value); }

}  // namespace veldor
