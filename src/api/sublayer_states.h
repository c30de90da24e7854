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

}  // namespace veldor::api
