#pragma once

#include <cstdint>
#include <vector>

namespace veldor::api {

// Copies at most capacity values into out (when not NULL); returns how many there are.
inline std::int32_t copyValues(const std::vector<double>& values, double* out,
                               std::int32_t capacity) {
  const auto count = static_cast<std::int32_t>(values.size());
  if (out != nullptr)
    for (std::int32_t k = 0; k < count && k < capacity; ++k)
      out[k] = values[static_cast<std::size_t>(k)];
  return count;
}

}  // namespace veldor::api
