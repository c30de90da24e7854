#pragma once

#include <cstdint>
#include <vector>

#include "model/plan_vertex.h"

namespace veldor {

// One cell of a rigid footing's subdivision: its outline (a rectangle's cell, or a ring
// sector of a circle with its arcs drawn as chords), its centroid, its plan area and the
// uniform contact pressure found on it (ksf or kPa; negative would be tension).
struct ContactCell {
  std::vector<PlanVertex> outline;
  PlanVertex centre;
  double area;
  double pressure;
};

// A rigid footing once analysed: the plane it settles as, through its centre, and the
// contact pressures that make it settle so. Settlements in inches or millimetres; the tilts
// are the settlement's rise per unit length along X and along Y (dimensionless, the plane's
// slopes), positive where it settles more toward +X or +Y.
struct RigidFooting {
  std::int32_t area = 0;  // the area's number
  // Row by row: a rectangle's rows along its own x from its -y edge, each from its -x edge; a
  // circle's rings from the centre, each counter-clockwise from the +X direction.
  std::vector<ContactCell> cells;
  std::int32_t cellsPerRow = 0;
  double settlement = 0.0;  // at the centre
  double tiltX = 0.0;
  double tiltY = 0.0;
  std::int32_t iterations = 0;
  double misfit = 0.0;  // the largest departure of a cell centre's settlement from the plane
};

}  // namespace veldor
