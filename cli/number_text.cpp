/*
 * Formats floats as fixed-decimal text; plainText trims the trailing zeros of a three-decimal
 * form.
 */
#include "number_text.h"

#include <array>
#include <charconv>

std::string fixedText(float value, int decimals) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  return {buffer.data(), result.ptr};
}

std::string plainText(float value) {
  std::string text = fixedText(value, 3);
  if (text.find_first_not_of("-0123456789.") != std::string::npos) return text;  // inf, nan
  // For example, 10.000 loses its zeros to give "10.", then "10". The value -0.0004 gives
  // "-0.000", then "-0.", then "-0", and finally "0".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}
