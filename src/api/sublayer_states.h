#pragma once

#include <cstdint>
#include <vector>

#include "model/problem_data.h"
#include "veldor/veldor_api.h"

namespace veldor::api {

// The sublayers beneath point `point` of an analysed problem, from the point's first sublayer
// down: the effective-stress pass's values for a described soil, else the single-precision
// tables' values widened.
std::vector<veldor_sublayer_state> sublayerStates(const ProblemData& data, std::int32_t point);

// A branch (VELDOR_BRANCH_...) as the results document and sublayers.csv name it:
// "curve", "normally_consolidated", "overconsolidated", "crossing", "unloading", "modulus".
const char* branchName(std::int32_t branch);

}  // namespace veldor::api
