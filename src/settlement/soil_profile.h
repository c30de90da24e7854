#pragma once

#include <cstdint>

#include "model/capacities.h"
#include "model/problem_data.h"
#include "model/run_stop.h"

namespace veldor {

// Cuts the layers into 0.5-thick sublayers and fills the depth points, overburden
// pressures and initial strains; for a soil described by its models (data.describedSoil) also
// the stresses in place at every sublayer's centre, the effective one being the overburden. Stops
// with status 15 when the profile needs more sublayers than `capacity`: the classic format's
// capacity for a problem read from its text, the most a count can number for a problem built
// otherwise.
RunStop buildSoilProfile(ProblemData& data, std::int32_t capacity = kMaxSublayers);

// The most sublayers a profile built from the problem model may have: the depth points,
// two per sublayer and one more, must still be counted by a 32-bit number.
inline constexpr std::int32_t kMostSublayers = (INT32_MAX - 1) / 2;

}  // namespace veldor
