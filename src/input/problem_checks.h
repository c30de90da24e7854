#pragma once

#include <vector>

#include "model/issue.h"
#include "model/problem.h"

namespace veldor {

// Every value of the problem that stops a run, as the classic reader stops on it, but all of
// them, in the order of the input: a unit system that is neither 1 nor 2, a layer whose curve
// does not exist, a curve of one pair or with a negative pressure, a pile load-depth mode that
// is not 1, 2 or 3 when there are piles (status 15); an area whose shape is neither a
// rectangle nor a circle or that is loaded off every layer boundary (status 12); and the
// texts longer than their records (titles 68, curve titles 60, area identifiers 4
// characters: status 15); and a tabulated curve's pressure of 0.0, on which the analysis
// stops as it writes the table of curves (status 13); then the soil-model and groundwater
// values outside their ranges (input/soil_checks.h, status 15), the rigid footings' and the
// drawn loads' (input/load_checks.h, status 15), the distortion checks'
// (input/distortion_checks.h, status 15); then the map's (input/map_checks.h). A problem
// without issues can be analysed.
std::vector<Issue> checkProblem(const Problem& problem);

}  // namespace veldor
