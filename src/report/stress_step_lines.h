#pragma once

#include "model/problem_data.h"
#include "report/format/text_output.h"
#include "stress/stress_loads.h"

namespace veldor {

// What the stress step shows in the message file: the count line of areas and piles, then
// for every load at every settlement point its progress line, "     COMPUTING AREA   1 AT
// POINT   2" (piles numbered from 1 after the areas: "COMPUTING PILE").
void writeStressStepLines(const ProblemData& data, const StressLoads& loads,
                          TextOutput& messageFile);

}  // namespace veldor
