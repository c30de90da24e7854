#pragma once

#include <cstdint>

#include "model/problem_data.h"
#include "model/run_observer.h"
#include "model/run_stop.h"

namespace veldor {

// Simpson average of the stress increase over every sublayer beneath every point.
void computeAverageStressIncrease(ProblemData& data);

// Sublayer and total settlements of every point; `events` hears the curve-range warnings of
// its lookups, point by point and sublayer by sublayer. Stops with status 15 when an F-log P
// sublayer has no defined logarithm or a settlement is no finite number.
RunStop computeSettlements(ProblemData& data, RunObserver& events);

}  // namespace veldor
