#pragma once

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "model/issue.h"

namespace veldor::distortion {

// The value of a result expected to succeed; a failure names the issue.
template <typename Value>
Value expectValue(std::variant<Value, Issue> result) {
  if (auto* issue = std::get_if<Issue>(&result)) {
    ADD_FAILURE() << issue->field << ": " << issue->message;
    return Value{};
  }
  return std::get<Value>(std::move(result));
}

// The field named by a result expected to fail, status 15; "" when it succeeded.
template <typename Value>
std::string issueField(const std::variant<Value, Issue>& result) {
  const Issue* issue = std::get_if<Issue>(&result);
  if (issue == nullptr) return "";
  EXPECT_EQ(issue->status, 15) << issue->field;
  EXPECT_FALSE(issue->message.empty()) << issue->field;
  return issue->field;
}

}  // namespace veldor::distortion
