#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "model/problem.h"
#include "problem_json/document_error.h"

namespace veldor::problem_json {

// Reads a JSON problem document (docs/problem_format.md) into the problem it gives, or the
// first thing that stops the read. Numbers go from their text straight to 32-bit floats, as
// the classic reader takes them. The values are checked only for their type and range here;
// the checks of the problem (checkProblem) come when it is analysed or validated.
std::variant<Problem, DocumentError> readProblemJson(std::string_view document);

// Reads the "distortion" object of a problem document given alone; its errors' pointers are
// those of the whole document ("/distortion/pairs/0/points").
std::variant<DistortionRequest, DocumentError> readDistortionJson(std::string_view object);

// Reads the "map" object of a problem document given alone, its errors' pointers those of the
// whole document ("/map/grid/counts"); "{}" or "null" gives no map.
std::variant<std::optional<MapRequest>, DocumentError> readMapJson(std::string_view object);

}  // namespace veldor::problem_json
