#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/issue.h"
#include "model/problem_data.h"
#include "veldor/veldor_api.h"

namespace veldor::api {

// Copies text into a fixed C string, cut to fit, always NUL-terminated.
template <std::size_t N>
void copyText(char (&target)[N], std::string_view text) {
  const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
  text.copy(target, length);
  target[length] = '\0';
}

// Where and why a read or an analysis stopped with status, from the problem as far as it was
// read, the lines the run wrote to its message file, and the number of input lines read.
veldor_error_info describeStop(std::int32_t status, const ProblemData& data,
                               const std::vector<std::string>& messageLines,
                               std::int64_t linesRead);

// A stop on a value of a problem built as a model: the item as the record name ("LAYER 2"),
// its position among its kind as the record number, the value's key as the field name.
veldor_error_info describeIssue(const Issue& issue, const std::vector<std::string>& messageLines);

// A stop with no place in the input, such as the engine running out of memory.
veldor_error_info describeFailure(std::int32_t status, std::string_view message);

}  // namespace veldor::api
