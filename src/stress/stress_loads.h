#pragma once

#include <cstdint>
#include <functional>

#include "model/problem_data.h"

namespace veldor {

// The loads of the stress step: the count of areas stored before the piles (the area count,
// or 0 when the count is negative) and of all loads taken, at most the capacity.
struct StressLoads {
  std::int32_t areasBefore;
  std::int32_t count;
};

// The start of the stress step: sets loadCount and returns the loads to take.
StressLoads takeStressLoads(ProblemData& data);

// What the caller of the stress step does on its own thread while the helper threads
// compute, given the loads taken: show the step's lines, which depend on nothing computed.
using WhileHelpersWork = std::function<void(const StressLoads&)>;

}  // namespace veldor
