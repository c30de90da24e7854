#pragma once

#include "model/problem_data.h"
#include "stress/stress_loads.h"

namespace veldor {

// The stress step as a plain scalar loop: load by load, point by point, depth point by depth
// point, one scalar kernel call at a time, on the calling thread, after whileHelpersWork (as
// there are no helpers). computeStressIncrease must give the same bits; this is the
// reference it is tested and measured against.
void computeStressIncreaseStraightforward(ProblemData& data,
                                          const WhileHelpersWork& whileHelpersWork);

}  // namespace veldor
