#pragma once

#include <charconv>
#include <string>

namespace veldor::api {

// A float in the shortest form that reads back to the same float.
inline std::string shortestText(float value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, end.ptr);
}

}  // namespace veldor::api
