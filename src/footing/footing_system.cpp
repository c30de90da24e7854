/*
 * Solves for the contact pressures of several rigid footings together by a damped Newton
 * iteration. settle turns a pressure vector into each cell's sublayer stresses and summed
 * settlement, using the columns' background and influence tables. fitOf fits each footing's
 * area-weighted plane to those settlements and scores the worst relative departure. newtonStep
 * builds one linear system that drives the departures to zero while holding each footing's force
 * and moments. solveFootings starts from uniform pressure and accepts only steps that lower the
 * worst departure; newtonStep reads the stresses that settle produced for the accepted pressures.
 */
#include "footing/footing_system.h"

#include <algorithm>
#include <cmath>

#include "footing/dense_system.h"

namespace veldor {

namespace {

// Every control point's settlement under `pressures`, and the stress increases that give it.
struct Settled {
  std::vector<double> settlement;           // by cell
  std::vector<std::vector<double>> stress;  // by cell, by sublayer
  std::optional<std::size_t> failedCell;
  std::int32_t failedSublayer = 0;
};

Settled settle(const FootingSystem& system, const std::vector<double>& pressures) {
  const std::size_t cells = pressures.size();
  Settled settled{std::vector<double>(cells, 0.0), std::vector<std::vector<double>>(cells), {}};
  for (std::size_t i = 0; i < cells; ++i) {
    const ControlColumn& column = system.columns[i];
    double total = 0.0;
    for (std::size_t j = 0; j < column.sublayers.size(); ++j) {
      // Stress increase is the other loads' part plus, over every cell k, influence times
      // pressure; sublayer j's row of the influence table starts at j * cells.
      double stress = column.background[j];
      const double* unit = column.influence.data() + j * cells;
      for (std::size_t k = 0; k < cells; ++k) stress += unit[k] * pressures[k];
      settled.stress[i].push_back(stress);
      const std::optional<double> settlement = system.settlementOf(column.sublayers[j], stress);
      // The search stops at the first missing value, so this cell's settlement and the later
      // cells' settlements and stresses are left unfilled.
      if (!settlement) {
        settled.failedCell = i;
        settled.failedSublayer = column.sublayers[j];
        return settled;
      }
      total += *settlement;
    }
    settled.settlement[i] = total;
  }
  return settled;
}

// The plane fitted to a footing's cell settlements by least squares, weighted by area.
SettledPlane planeOf(const FootingSystem& system, const FootingLoad& footing,
                     const std::vector<double>& settlement) {
  // These are the normal equations of the weighted fit s = a + bx dx + by dy about the footing's
  // centre: a 3 x 3 matrix row by row and its right side, which the solve turns into (a, bx, by).
  std::vector<double> normal(9, 0.0);
  std::vector<double> values(3, 0.0);
  for (std::size_t i = footing.firstCell; i < footing.firstCell + footing.cellCount; ++i) {
    const double terms[3] = {1.0, system.cellCentre[i].x - footing.centre.x,
                             system.cellCentre[i].y - footing.centre.y};
    for (std::size_t r = 0; r < 3; ++r) {
      for (std::size_t c = 0; c < 3; ++c)
        normal[r * 3 + c] += system.cellArea[i] * terms[r] * terms[c];
      values[r] += system.cellArea[i] * terms[r] * settlement[i];
    }
  }
  solveDenseSystem(normal, values, 3);
  SettledPlane plane{values[0], values[1], values[2], 0.0};
  for (std::size_t i = footing.firstCell; i < footing.firstCell + footing.cellCount; ++i) {
    const double onPlane = plane.settlement +
                           plane.slopeX * (system.cellCentre[i].x - footing.centre.x) +
                           plane.slopeY * (system.cellCentre[i].y - footing.centre.y);
    // The misfit is absolute, in settlement units; fitOf scales it.
    plane.misfit = std::max(plane.misfit, std::abs(settlement[i] - onPlane));
  }
  return plane;
}

struct Fit {
  std::vector<SettledPlane> planes;
  double worst;  // the largest misfit relative to its footing's largest settlement
};

Fit fitOf(const FootingSystem& system, const std::vector<double>& settlement) {
  Fit fit{{}, 0.0};
  for (const FootingLoad& footing : system.footings) {
    fit.planes.push_back(planeOf(system, footing, settlement));
    double largest = 0.0;
    for (std::size_t i = footing.firstCell; i < footing.firstCell + footing.cellCount; ++i)
      largest = std::max(largest, std::abs(settlement[i]));
    const double misfit = fit.planes.back().misfit;
    // A zero misfit scores zero, so a footing whose cells all settle zero gives no zero over zero.
    // Otherwise the misfit is divided by the largest |settlement|: a misfit of 0.002 against a
    // largest settlement of 0.5 scores 0.004.
    fit.worst = std::max(fit.worst, misfit == 0.0 ? 0.0 : misfit / largest);
  }
  return fit;
}

// A sublayer's settlement slope against its stress increase: central where both sides have
// a value, else one-sided.
double slopeAt(const FootingSystem& system, std::int32_t sublayer, double stress) {
  const double h = system.pressureStep;
  const std::optional<double> above = system.settlementOf(sublayer, stress + h);
  const std::optional<double> below = system.settlementOf(sublayer, stress - h);
  const std::optional<double> here = system.settlementOf(sublayer, stress);
  // The central quotient is (s(stress+h) - s(stress-h)) / 2h. Near a limit of the soil model a
  // one-sided quotient is used, and the slope is zero when two of the three values are missing;
  // newtonStep skips zero slopes.
  if (above && below) return (*above - *below) / (2.0 * h);
  if (above && here) return (*above - *here) / h;
  if (below && here) return (*here - *below) / h;
  return 0.0;
}

// Newton's step for the pressures: the settlements' departures from their planes removed
// while the forces and moments are held.
std::optional<std::vector<double>> newtonStep(const FootingSystem& system,
                                              const std::vector<double>& pressures,
                                              const Settled& settled, const Fit& fit) {
  const std::size_t cells = pressures.size();
  // The unknowns are one pressure change per cell, then three plane changes (settlement, slopeX,
  // slopeY) per footing, placed after all cells at cells + 3f. Two footings of 100 cells give n =
  // 206.
  const std::size_t n = cells + 3 * system.footings.size();
  std::vector<double> matrix(n * n, 0.0);
  std::vector<double> values(n, 0.0);
  for (std::size_t f = 0; f < system.footings.size(); ++f) {
    const FootingLoad& footing = system.footings[f];
    const SettledPlane& plane = fit.planes[f];
    const std::size_t planeColumn = cells + 3 * f;
    double force = 0.0;
    double momentX = 0.0;
    double momentY = 0.0;
    for (std::size_t i = footing.firstCell; i < footing.firstCell + footing.cellCount; ++i) {
      const ControlColumn& column = system.columns[i];
      double* row = matrix.data() + i * n;
      for (std::size_t j = 0; j < column.sublayers.size(); ++j) {
        // Row i accumulates d settlement_i / d pressure_k = sum over j of slope_j * influence_jk,
        // the chain rule through each sublayer's stress.
        const double slope = slopeAt(system, column.sublayers[j], settled.stress[i][j]);
        if (slope == 0.0) continue;
        const double* unit = column.influence.data() + j * cells;
        for (std::size_t k = 0; k < cells; ++k) row[k] += slope * unit[k];
      }
      const double dx = system.cellCentre[i].x - footing.centre.x;
      const double dy = system.cellCentre[i].y - footing.centre.y;
      // The entries -1, -dx and -dy move the plane, so row i reads J dp - dplane_i = plane_i -
      // s_i: the linearised demand that the cell land on the new plane.
      row[planeColumn] = -1.0;
      row[planeColumn + 1] = -dx;
      row[planeColumn + 2] = -dy;
      values[i] = plane.settlement + plane.slopeX * dx + plane.slopeY * dy - settled.settlement[i];
      const double area = system.cellArea[i];
      // These are the footing's three equilibrium rows, at planeColumn, +1 and +2: the
      // area-weighted sums of the pressure changes for the force and for the two moments about the
      // centre.
      double* forceRow = matrix.data() + planeColumn * n;
      forceRow[i] = area;
      forceRow[n + i] = area * dx;
      forceRow[2 * n + i] = area * dy;
      force += area * pressures[i];
      momentX += area * dx * pressures[i];
      momentY += area * dy * pressures[i];
    }
    // The residuals are the force still missing and the moments, which must be zero about the
    // centre through which the force is carried.
    values[planeColumn] = footing.force - force;
    values[planeColumn + 1] = -momentX;
    values[planeColumn + 2] = -momentY;
  }
  if (!solveDenseSystem(matrix, values, n)) return std::nullopt;
  // Only the pressure changes are returned; the planes are refitted after each step.
  values.resize(cells);
  return values;
}

}  // namespace

FootingSolution solveFootings(const FootingSystem& system, double tolerance,
                              std::int32_t iterationsAtMost) {
  FootingSolution solution;
  const std::size_t cells = system.cellArea.size();
  solution.pressures.assign(cells, 0.0);
  for (const FootingLoad& footing : system.footings) {
    double area = 0.0;
    for (std::size_t i = footing.firstCell; i < footing.firstCell + footing.cellCount; ++i)
      area += system.cellArea[i];
    for (std::size_t i = footing.firstCell; i < footing.firstCell + footing.cellCount; ++i)
      solution.pressures[i] = footing.force / area;
  }
  Settled settled = settle(system, solution.pressures);
  // Only a failure at the starting pressures is reported; trial steps that fail are merely
  // rejected below.
  if (settled.failedCell) {
    solution.failedCell = settled.failedCell;
    solution.failedSublayer = settled.failedSublayer;
    return solution;
  }
  Fit fit = fitOf(system, settled.settlement);
  // Written as !(worst <= tolerance) so that a NaN score keeps iterating rather than counting as
  // converged.
  while (!(fit.worst <= tolerance) && solution.iterations < iterationsAtMost) {
    ++solution.iterations;
    const std::optional<std::vector<double>> step =
        newtonStep(system, solution.pressures, settled, fit);
    if (!step) break;
    bool improved = false;
    // This backtracks through shares 1, 1/2, ..., 1/1024 (eleven tries). The first trial that
    // settles everywhere and strictly lowers the worst score is kept, together with its settlement
    // and fit, because the next step's slopes and residuals need them.
    for (double share = 1.0; share >= 1.0 / 1024.0 && !improved; share *= 0.5) {
      std::vector<double> pressures = solution.pressures;
      for (std::size_t k = 0; k < cells; ++k) pressures[k] += share * (*step)[k];
      Settled trial = settle(system, pressures);
      if (trial.failedCell) continue;
      Fit trialFit = fitOf(system, trial.settlement);
      if (!(trialFit.worst < fit.worst)) continue;
      solution.pressures = std::move(pressures);
      settled = std::move(trial);
      fit = std::move(trialFit);
      improved = true;
    }
    // When no share improves, another step would repeat this one, so the loop ends and converged
    // stays false unless the tolerance is met.
    if (!improved) break;
  }
  solution.planes = fit.planes;
  solution.converged = fit.worst <= tolerance;
  return solution;
}

}  // namespace veldor
