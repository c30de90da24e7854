#pragma once

#include <cstdint>

#include "model/problem_data.h"

namespace veldor {

// A sublayer's average stress increase beneath a point: Simpson's rule over its top, centre
// and bottom as in the single-precision pass, from the double-precision increases where the
// problem has them; 0 above the point's first sublayer.
double averageStressIncrease(const ProblemData& data, std::int32_t point, std::int32_t sublayer);

// The stress increase at a depth point beneath a point, in double precision where the
// problem has it.
double depthPointStressIncrease(const ProblemData& data, std::int32_t point,
                                std::int32_t depthPoint);

}  // namespace veldor
