#pragma once

#include "model/problem_data.h"
#include "model/run_observer.h"
#include "model/run_stop.h"

namespace veldor {

// The settlements of a problem with a described soil (data.describedSoil), in double
// precision on effective stresses (the in-situ state of the soil profile): beneath every point
// each sublayer's change through its soil model. It warns where a tabulated
// curve's range is left, where a given preconsolidation pressure lies below the effective
// stress (taken as normally consolidated), and where the effective stress at a sublayer's
// centre is not above 0.0 beneath a model that needs no logarithm (a modulus, mv, E and
// Poisson's ratio, a tabulated curve or a strain-against-pressure slope). The single-precision
// tables of sublayer and total settlements are rounded from the results. Stops with status 15
// where a logarithmic model meets an effective stress or a final effective stress not above
// 0.0, or where a settlement is no finite number.
RunStop computeEffectiveStressSettlements(ProblemData& data, RunObserver& events);

}  // namespace veldor
