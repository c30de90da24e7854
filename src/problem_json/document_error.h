#pragma once

#include <cstdint>
#include <string>

#include "model/issue.h"

namespace veldor::problem_json {

// What stops the read of a JSON problem document: the status (14 for text that is no JSON
// or a value of the wrong type, a required key missing or an unknown key; 15 for a value out
// of range), the JSON pointer of the value (e.g. "/layers/1/unit_weight"; "" for the whole
// document), its 1-based line and column (0 when no place applies), the value found and
// what was expected.
struct DocumentError {
  std::int32_t status = 0;
  std::string pointer;
  std::int32_t line = 0;
  std::int32_t column = 0;
  std::string found;
  std::string message;

  // "line 4, column 22, /layers/1/unit_weight: expected a number, found a string"
  std::string text() const;
};

// The JSON pointer of the value an issue of a problem names: "/layers/1/curve" for the
// curve of layer 2, "/curves/0/pairs/2/pressure" for the third pair of curve 1, "/title/0",
// "/unit_system".
std::string pointerOf(const Issue& issue);

// A key as a step of a JSON pointer, with "~" and "/" escaped.
std::string pointerStep(std::string_view key);

}  // namespace veldor::problem_json
