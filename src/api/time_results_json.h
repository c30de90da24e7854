#pragma once

#include <nlohmann/json.hpp>

#include "model/problem_data.h"

namespace veldor::api {

// The settlement in time of an analysed problem that asked for it: the times, the steps of
// loading and unloading, and per point the settlement, its secondary part, the degrees of
// consolidation, the times to the degrees asked and the isochrones. A time never reached or a
// degree with nothing to reach is null.
nlohmann::json timeResultsJson(const ProblemData& data);

}  // namespace veldor::api
