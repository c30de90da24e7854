#pragma once

#include "model/problem.h"

namespace veldor {

// Whether a problem describes its soil beyond the tabulated and slope curves: a soil model
// other than the curve, groundwater, a layer with a saturated unit weight or a piezometric
// level of its own, or times asked (model/time_data.h). Such a problem is settled on effective
// stresses in double precision.
bool describesSoil(const Problem& problem);

// A problem's layers, curves, unit system, groundwater, time request, drains and plates, without
// its points and loads.
Problem soilOf(const Problem& problem);

}  // namespace veldor
