#pragma once

#include <vector>

#include "model/issue.h"
#include "model/problem.h"

namespace veldor {

// The soil-model and groundwater values of a problem outside their ranges (status 15), each
// named by its item and JSON key, with the range it must lie in; NaN and infinities are out
// of every range. Only the values that are read are checked: those of each curve's own model
// (and preconsolidation form, for the index and ratio models), and the water table, the unit
// weight of water and the layers' saturated unit weights and levels only in a problem with
// groundwater. Problem values come first, then the layers', then the curves'.
std::vector<Issue> soilIssues(const Problem& problem);

}  // namespace veldor
