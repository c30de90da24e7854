#include "report/format/fixed_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "model/value_text.h"

namespace veldor {

namespace {

// Room for any float in fixed notation with the decimals a report field can ask for.
constexpr int kRealBufferSize = 128;
constexpr int kMaxDecimals = 60;

// value rounded to decimals places, digits only, for the common case: with decimals <= 8
// the float's exact value times 10^decimals has at most 24 + 27 significant bits, so the
// double product is exact, and below 2^52 its whole part and fraction are exact too;
// rounding half to even then gives the digits that printf("%.*f") and std::to_chars print.
// Returns false where that does not hold.
bool roundedDigits(float value, int decimals, char* buffer, std::size_t& length) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  if (decimals > 8) return false;
  const double scaled = std::fabs(static_cast<double>(value)) * kPowersOfTen[decimals];
  if (!(scaled < 0x1p52)) return false;
  auto whole = static_cast<std::uint64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);
  if (fraction > 0.5 || (fraction == 0.5 && whole % 2 == 1)) ++whole;
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
  auto count = static_cast<std::size_t>(end - digits);
  std::size_t at = 0;
  if (std::signbit(value)) buffer[at++] = '-';
  const auto places = static_cast<std::size_t>(decimals);
  if (count <= places) {
    // 0.000ddd: a leading 0 and the zeros after the point.
    buffer[at++] = '0';
    if (places > 0) buffer[at++] = '.';
    for (std::size_t i = count; i < places; ++i) buffer[at++] = '0';
    for (std::size_t i = 0; i < count; ++i) buffer[at++] = digits[i];
  } else {
    for (std::size_t i = 0; i < count - places; ++i) buffer[at++] = digits[i];
    if (places > 0) buffer[at++] = '.';
    for (std::size_t i = count - places; i < count; ++i) buffer[at++] = digits[i];
  }
  length = at;
  return true;
}

std::string_view nonFiniteText(float value, int width) {
  if (std::isnan(value)) return "NaN";
  if (value > 0) return width >= 8 ? "Infinity" : "Inf";
  return width >= 9 ? "-Infinity" : "-Inf";
}

}  // namespace

FixedLine& FixedLine::blanks(int count) {
  if (count > 0) line_.append(static_cast<std::size_t>(count), ' ');
  return *this;
}

FixedLine& FixedLine::text(std::string_view text) {
  line_.append(text);
  return *this;
}

FixedLine& FixedLine::trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  line_.append(text);
  return *this;
}

void FixedLine::field(std::string_view digits, int width) {
  if (width <= 0) return;
  const auto columns = static_cast<std::size_t>(width);
  if (digits.size() > columns) {
    line_.append(columns, '*');
    return;
  }
  line_.append(columns - digits.size(), ' ');
  line_.append(digits);
}

FixedLine& FixedLine::integer(std::int32_t value, int width, int minDigits) {
  char digits[16];
  const auto magnitude = static_cast<std::uint32_t>(value < 0 ? -static_cast<std::int64_t>(value)
                                                              : static_cast<std::int64_t>(value));
  const auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
  const std::string_view written(digits, static_cast<std::size_t>(result.ptr - digits));
  std::string formatted = value < 0 ? "-" : "";
  if (static_cast<int>(written.size()) < minDigits)
    formatted.append(static_cast<std::size_t>(minDigits) - written.size(), '0');
  formatted.append(written);
  field(formatted, width);
  return *this;
}

FixedLine& FixedLine::real(float value, int width, int decimals) {
  if (!std::isfinite(value)) {
    field(nonFiniteText(value, width), width);
    return *this;
  }
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  char buffer[kRealBufferSize];
  std::size_t length = 0;
  if (!roundedDigits(value, decimals, buffer, length)) {
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    length = static_cast<std::size_t>(result.ptr - buffer);
  }
  std::string formatted(buffer, length);
  // Drop the leading 0 of "0.xxx" or "-0.xxx" when that is all that keeps it from fitting.
  if (static_cast<int>(formatted.size()) == width + 1) {
    const std::size_t zero = formatted[0] == '-' ? 1 : 0;
    if (formatted.size() > zero + 1 && formatted[zero] == '0' && formatted[zero + 1] == '.')
      formatted.erase(zero, 1);
  }
  field(formatted, width);
  return *this;
}

void FreeRecord::separate() {
  if (!line_.empty()) line_.push_back(' ');
}

FreeRecord& FreeRecord::add(std::int32_t value) {
  separate();
  line_.append(valueText(value));
  return *this;
}

FreeRecord& FreeRecord::add(float value) {
  separate();
  line_.append(valueText(value));
  return *this;
}

FreeRecord& FreeRecord::add(std::string_view text) {
  separate();
  line_.append(text);
  return *this;
}

}  // namespace veldor
