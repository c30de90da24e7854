#pragma once

#include <cstdint>

#include "model/problem_data.h"
#include "model/run_stop.h"
#include "report/format/text_output.h"

namespace veldor {

// Simpson average of the stress increase over every sublayer beneath every point.
void computeAverageStressIncrease(ProblemData& data);

// Sublayer and total settlements of every point, with the curve-range warnings written to
// the report and the message file. Stops with status 15 when an F-log P sublayer has no
// defined logarithm or a settlement is no finite number.
RunStop computeSettlements(ProblemData& data, const RunOutputs& outputs);

}  // namespace veldor
