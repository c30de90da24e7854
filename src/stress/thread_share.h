#pragma once

#include <cstdint>

#include "stress/stress_options.h"

namespace veldor {

// The threads that share `points` settlement points of `evaluations` depth-point evaluations
// in all: the options' threads (0: one per hardware thread), but no more than the points
// and than one per options.evaluationsPerThread evaluations, and at least one.
std::int32_t threadsFor(const StressOptions& options, double evaluations, std::int32_t points);

}  // namespace veldor
