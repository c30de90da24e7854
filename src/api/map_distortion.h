#pragma once

#include <cstddef>
#include <optional>

#include "api/api_run.h"
#include "distortion/grid_distortion.h"

namespace veldor::api {

// The number of worst neighbouring pairs a grid map's distortion keeps.
inline constexpr std::size_t kMapWorstPairs = 10;

// The differential settlement and angular distortion between neighbouring nodes of an
// analysed grid map, its spacings taken in the settlement unit so that the distortion is a
// ratio; none for a list of points, a run without map results or a grid the accumulator
// refuses.
std::optional<distortion::GridDistortion> mapGridDistortion(const veldor_run& run);

}  // namespace veldor::api
