#pragma once

#include <vector>

#include "model/issue.h"
#include "model/problem.h"

namespace veldor {

// The values of a problem's map that stop a run (status 15), each named by "map" and its JSON
// key: a kind neither grid nor list; a grid's count below 1, a spacing not above 0 or not
// finite, an origin or rotation not finite, or a corner beyond the range of a float; a list
// that is empty or holds a point that is not finite as a float; more points than
// kMostMapPoints; a start layer the problem does not have; a section whose end is not finite,
// whose ends coincide, or whose identifier is empty, longer than kMapSectionIdLength or
// repeated. A problem without a map has none.
std::vector<Issue> mapIssues(const Problem& problem);

}  // namespace veldor
