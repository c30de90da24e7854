#pragma once

#include "model/problem.h"

namespace veldor {

// The vertical stresses in the ground before loading, in ksf (unit system 1) or kPa (2).
struct InSituStress {
  double total;
  double pore;
  double effective;  // total - pore
};

// The unit weight of water of a problem: its own, or 62.4 lb/ft3 (unit system 1) and 9.81
// kN/m3 (2) when it gives 0.
double waterUnitWeightOf(const Problem& problem);
// The same as a pressure per length of depth: ksf per ft (1) or kPa per m (2).
double waterGradientOf(const Problem& problem);

// The stresses at `depth` (>= 0, ft or m) below the ground surface. The layers follow one
// another down to their depthToBottom; below the last bottom the last layer goes on. The total
// stress sums each layer's unit weight times its thickness above the depth; with groundwater
// (Problem::groundwater = 1) the part of a layer below the water table weighs its saturated
// unit weight (its moist one when that is 0), the part above it the moist one. The pore
// pressure is hydrostatic below the water table, gamma_w (z - z_w), and 0 above it (no
// suction); in a layer with a level of its own it is gamma_w (z - z_p) for the level's depth
// z_p, again 0 where z is above the level (a negative z_p, above the ground, is artesian).
// That level changes only the pore pressure: the unit weight still changes at the water table.
// A depth on a boundary belongs to the layer above it. A water table below the profile leaves
// it dry; without groundwater the whole profile weighs its moist unit weights and has no pore
// pressure, and the layers' own levels are not read.
InSituStress inSituStress(const Problem& problem, double depth);

}  // namespace veldor
