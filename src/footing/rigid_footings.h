#pragma once

#include <span>
#include <vector>

#include "model/problem_data.h"
#include "model/run_stop.h"
#include "stress/drawn_load_stress.h"

namespace veldor {

// Finds the contact pressures of every rigid area (data.rigidAreas) that make it settle as a
// plane while carrying its load through its centre, beside the stress step's areas and piles
// and the loads `others` spread in double precision, and keeps them in data.rigidFootings.
// The footings are cut into cells (footing/footing_cells.h) and solved together
// (footing/footing_system.h); the settlement beneath a cell's centre is that of the sublayers
// below the footing's plane, as a settlement point's. Stops with status 15, naming the
// footing, where a sublayer's soil model has no value beneath it or the pressures are not
// found.
RunStop findRigidFootings(ProblemData& data, std::span<const PressedLoad> others,
                          const StressMethod& method);

// The rigid footings' cells as loads of their found pressures. They refer to the cells of
// data.rigidFootings, which must outlive them.
std::vector<PressedLoad> contactLoads(const ProblemData& data, const StressMethod& method);

}  // namespace veldor
