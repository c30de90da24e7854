#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/problem_data.h"
#include "model/run_stop.h"

namespace veldor {

// "SETTLEMENT POINT 1 (POINT NO. 5), <place>": the place of a result beneath a point.
std::string pointPlace(const ProblemData& data, std::int32_t point, std::string_view place);

// The stop of the settlement computation at one sublayer beneath one point: status 15, a
// data error at "SETTLEMENT POINT 1 (POINT NO. 5), SUBLAYER 3", saying what is wrong there.
RunStop sublayerStop(const ProblemData& data, std::int32_t point, std::int32_t sublayer,
                     std::string what);

}  // namespace veldor
