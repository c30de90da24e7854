#pragma once

#include <vector>

#include "model/problem_data.h"
#include "veldor/veldor_api.h"

namespace veldor::api {

// Data that the engine accepts but that is probably not what the engineer meant, for a problem
// read completely, in the order of the input. The checks change nothing in the run:
// - a point whose start layer is above the number of layers;
// - a layer whose thickness is not a whole number of 0.5 sublayers, or that yields none;
// - a layer whose thickness factor is not above 0, or whose unit weight is below 0;
// - a tabulated curve whose pressures or strains do not increase;
// - a point or area farther out than the stress formulas reach (1e18);
// - an area whose size is not above 0, or a circle whose Y length differs from its X length;
// - an area or pile loaded below the bottom of the soil profile;
// - a pile whose load reaches none of the settlement points.
std::vector<veldor_finding> checkData(const ProblemData& data);

}  // namespace veldor::api
