#pragma once

#include <nlohmann/json.hpp>
#include <variant>

#include "distortion/requested_checks.h"
#include "model/issue.h"

namespace veldor::api {

// The distortion checks of a run as the results document gives them: each pair, line and
// footprint with its values and its judged values (value, limit, criterion, ratio, exceeds),
// and the worst list; or, when a check could not be worked, the issue that stopped it.
nlohmann::ordered_json distortionResultsJson(
    const std::variant<distortion::DistortionResults, Issue>& outcome);

}  // namespace veldor::api
