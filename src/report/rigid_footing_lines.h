#pragma once

#include "model/problem_data.h"
#include "report/format/text_output.h"

namespace veldor {

// The block "RIGID FOOTINGS" after the settlements, for a problem with rigid areas: per
// footing its settlement at its centre, its tilts along X and Y, the largest departure of a
// cell's settlement from its plane and the steps taken; then its contact pressures row by row
// as it keeps its cells, with the least, the mean and the largest. Nothing for a problem
// without rigid areas.
void writeRigidFootingLines(const ProblemData& data, TextOutput& report);

}  // namespace veldor
