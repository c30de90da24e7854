#pragma once

#include <optional>
#include <string>
#include <variant>

#include "model/issue.h"
#include "model/problem.h"

namespace veldor::problem_json {

// The JSON problem document of a problem (docs/problem_format.md), one record a line, every
// number in the shortest text that reads back to the same float or double; a soil model or
// groundwater value at its default is left out. A value the document cannot hold is refused
// with the issue that names it (status 15): a unit system other than US or SI, an area shape
// other than rectangle or circle, a soil model or preconsolidation form that has no name, a
// groundwater flag other than 0 or 1, a number that is infinite or not a number, a text that
// is not UTF-8.
std::variant<std::string, Issue> writeProblemJson(const Problem& problem);

// The "distortion" object of a problem document alone, as the document writes it; "{}" when
// the problem has no checks or limits.
std::variant<std::string, Issue> writeDistortionJson(const DistortionRequest& request);

// The "map" object of a problem document alone, as the document writes it; "{}" when the
// problem has no map.
std::variant<std::string, Issue> writeMapJson(const std::optional<MapRequest>& map);

}  // namespace veldor::problem_json
