#pragma once

#include <charconv>
#include <cmath>
#include <string>

namespace veldor {

// A number with a fixed count of decimals, written without the C locale: "2.282"; "?" for a
// value too long to write (beyond 1e60 or so; no float is).
inline std::string fixedText(double value, int decimals) {
  char digits[64];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  if (end.ec != std::errc()) return "?";
  return std::string(digits, end.ptr);
}

// A float in the shortest form that reads back to the same float.
inline std::string shortestText(float value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, end.ptr);
}

// A double in the shortest form that reads back to the same double.
inline std::string shortestDoubleText(double value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, end.ptr);
}

// A float to at most three decimals without trailing zeros, as a message quotes it: "0.3",
// "10", "163.25"; from a billion up in its shortest form, "1e+20".
inline std::string plainText(float value) {
  if (std::fabs(value) >= 1e9f) return shortestText(value);
  std::string text = fixedText(value, 3);
  if (text.find_first_not_of("-0123456789.") != std::string::npos) return text;  // inf, nan
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

}  // namespace veldor
