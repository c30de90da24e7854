#pragma once

#include <optional>
#include <variant>

#include "api/api_run.h"
#include "distortion/requested_checks.h"
#include "model/issue.h"

namespace veldor::api {

// The distortion checks of an analysed run, worked from its points as the results document
// gives them (each coordinate and total settlement the double nearest to its shortest
// decimal form); none when the run is not analysed or its problem names no check.
std::optional<std::variant<distortion::DistortionResults, Issue>> distortionOutcome(
    const veldor_run& run);

}  // namespace veldor::api
