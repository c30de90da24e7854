#pragma once

#include <string>
#include <vector>

#include "veldor/veldor_api.h"

// Data that the engine accepts but that is probably not what the engineer meant, one line
// each, for a problem read completely. The checks change nothing in the run:
// - a point whose start layer is above the number of layers;
// - a layer whose thickness is not a whole number of 0.5 sublayers, or that yields none;
// - a tabulated curve whose pressures or strains do not increase;
// - a circle whose Y length differs from its X length;
// - an area or pile loaded below the bottom of the soil profile;
// - a pile whose load reaches none of the settlement points.
std::vector<std::string> checkProblem(const veldor_run* run);
