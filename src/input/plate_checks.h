#pragma once

#include <cstddef>
#include <vector>

#include "model/issue.h"
#include "model/problem.h"

namespace veldor {

// The settlement plates of a problem that stop a run (status 15), each named by its item and
// JSON key: plates in a problem that asks for no time, or more than kMostPlates; an
// identifier beyond 16 characters; a point the problem does not have; fewer than two readings,
// or more than kMostReadings; a reading's time that is negative, not finite or not above the
// one before, or a settlement that is not finite; a start time or interval that is negative or
// not finite; a fit flag neither 0 nor 1; a fit that names no soil, a soil the problem does
// not have, one no layer uses or a free-draining one, or that fits nothing; fewer readings
// than the values fitted and one more.
std::vector<Issue> plateIssues(const Problem& problem);

inline constexpr std::size_t kMostPlates = 250;
inline constexpr std::size_t kMostReadings = 100000;

}  // namespace veldor
