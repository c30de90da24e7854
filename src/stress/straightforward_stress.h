#pragma once

#include "model/problem_data.h"
#include "report/format/text_output.h"

namespace veldor {

// The stress step as a plain scalar loop: load by load, point by point, depth point by depth
// point, one scalar kernel call at a time, on the calling thread. computeStressIncrease must
// give the same bits and the same lines; this is the reference it is tested and measured
// against.
void computeStressIncreaseStraightforward(ProblemData& data, TextOutput& messageFile);

}  // namespace veldor
