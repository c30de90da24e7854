#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "model/plan_vertex.h"

namespace veldor {

// One rigid footing among the unknowns: its cells' range, the force it carries (pressure
// times area) and the centre it carries it through.
struct FootingLoad {
  std::size_t firstCell;
  std::size_t cellCount;
  double force;
  PlanVertex centre;
};

// The ground beneath one control point, the centre of a cell: the sublayers it settles in
// (those below its footing's plane), the average stress increase in each of the other loads,
// and that of a unit pressure on every cell, [sublayer j * cells + cell k].
struct ControlColumn {
  std::vector<std::int32_t> sublayers;
  std::vector<double> background;
  std::vector<double> influence;
};

// A sublayer's settlement (inches or millimetres) for an average stress increase, or empty
// where its soil model has no value.
using SublayerSettlement = std::function<std::optional<double>(std::int32_t, double)>;

// The rigid footings of a problem, solved together since each presses beneath the others.
struct FootingSystem {
  std::vector<double> cellArea;
  std::vector<PlanVertex> cellCentre;
  std::vector<FootingLoad> footings;
  std::vector<ControlColumn> columns;  // one per cell
  SublayerSettlement settlementOf;
  double pressureStep;  // for the settlements' slopes, small beside the pressures at play
};

// The plane a footing settles as: its settlement at its centre, its slopes along X and Y
// (settlement per unit length) and the largest departure of a cell centre from it.
struct SettledPlane {
  double settlement;
  double slopeX;
  double slopeY;
  double misfit;
};

struct FootingSolution {
  std::vector<double> pressures;  // by cell
  std::vector<SettledPlane> planes;
  std::int32_t iterations = 0;
  bool converged = false;
  // Where the soil had no value: a control point (cell) and a sublayer.
  std::optional<std::size_t> failedCell;
  std::int32_t failedSublayer = 0;
};

// The contact pressures under which every footing settles as a plane: each cell centre's
// settlement departs from its footing's plane (fitted by least squares, weighted by the
// cells' areas) by at most `tolerance` times the footing's largest settlement, while the
// pressures carry each footing's force through its centre. Newton's method on the
// settlements' slopes, each step halved until the largest relative departure falls, from
// the uniform pressure; at most `iterationsAtMost` steps.
FootingSolution solveFootings(const FootingSystem& system, double tolerance = 1e-6,
                              std::int32_t iterationsAtMost = 60);

}  // namespace veldor
