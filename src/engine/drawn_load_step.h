#pragma once

#include "model/problem_data.h"
#include "model/run_stop.h"

namespace veldor {

// The drawn loads' stresses, the areas' under another method than Boussinesq's and the rigid
// footings' contact pressures, once found, join the single-precision stresses of the step.
// Stops where the rigid footings cannot be solved.
RunStop addDrawnLoads(ProblemData& data);

}  // namespace veldor
