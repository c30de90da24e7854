#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/problem_data.h"
#include "model/run_stop.h"
#include "veldor/veldor_api.h"

namespace veldor::api {

// Copies text into a fixed C string, cut to fit, always NUL-terminated.
template <std::size_t N>
void copyText(char (&target)[N], std::string_view text) {
  const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
  text.copy(target, length);
  target[length] = '\0';
}

// Where and why a read or an analysis stopped, from the stop made where it was found and the
// problem as far as it was read.
veldor_error_info describeStop(const RunStop& stop, const ProblemData& data);

// A stop with no place in the input, such as the engine running out of memory.
veldor_error_info describeFailure(std::int32_t status, std::string_view message);

}  // namespace veldor::api
