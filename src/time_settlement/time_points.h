#pragma once

#include <vector>

#include "model/time_data.h"

namespace veldor::consolidation {

// The times of the answer: the listed ones and the logarithmic series, merged in ascending
// order, each once. The series' k-th time of n is first (last/first)^(k/(n-1)), its ends
// exactly the first and last times given.
std::vector<double> requestedTimes(const TimeRequest& request);

}  // namespace veldor::consolidation
