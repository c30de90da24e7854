#pragma once

#include <string>

#include "api/api_run.h"

namespace veldor::api {

inline constexpr const char* kResultsFormatName = "veldor-results";
inline constexpr int kResultsFormatVersion = 2;

// The results document of one run: the problem as read, the soil profile, every point's
// profile and total, the warnings, the checks of the data, the status and any error.
std::string resultsJson(const veldor_run& run);

}  // namespace veldor::api
