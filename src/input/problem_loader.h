#pragma once

#include "model/problem.h"
#include "model/problem_data.h"

namespace veldor {

// Fills data with the problem as the engine uses it, exactly as the classic reader fills it
// from the same values written as text: counts, unit factors, unit weights and strains
// converted, start sublayers, and the lists of areas failing the shape and layer-boundary
// checks. The soil profile is left to buildSoilProfile.
void loadProblem(const Problem& problem, ProblemData& data);

}  // namespace veldor
