#pragma once

#include <vector>

#include "model/problem_data.h"
#include "model/run_stop.h"
#include "time_settlement/load_stages.h"

namespace veldor::consolidation {

// What each settlement plate of the problem gives (data.timeResults->plates), after the
// settlement in time: the model's settlement at the readings' times, Asaoka's and the
// hyperbolic estimates of the final settlement, and, when the plate asks, the factors on one
// soil's rate of consolidation and compressibility that fit the readings best by least
// squares, each trial a time pass of the plate's point on the stresses already computed.
// An estimate or fit that the readings do not allow is recorded with its reason; the run
// stops (status 15) only where the model with the values given has no answer.
RunStop estimatePlates(ProblemData& data, const std::vector<LoadStage>& stages);

}  // namespace veldor::consolidation
