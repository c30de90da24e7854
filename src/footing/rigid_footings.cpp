/*
 * Sets up and solves a run's rigid footings. Each rigid area is cut into cells, and a copied
 * problem whose settlement points are the cell centres gives the stress of the run's other loads
 * and of a unit pressure on every cell beneath each centre. Those tables, with a settlement
 * function over the sublayers' soil curves, go to solveFootings. The planes and pressures it finds
 * are written back into data.rigidFootings, which contactLoads later reads to turn the cells into
 * loads.
 */
#include "footing/rigid_footings.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "footing/footing_cells.h"
#include "footing/footing_system.h"
#include "model/unit_system.h"
#include "model/value_text.h"
#include "settlement/soil_strain.h"
#include "stress/stress_increase.h"
#include "veldor/veldor.h"

namespace veldor {

namespace {

// Cells enough for a fine solution of one footing, fewer each when many are solved together,
// and fewer still where the sublayers are so many that the unit pressures' stresses (cells x
// cells x sublayers of them) would pass about 256 MiB.
inline constexpr std::size_t kCellsTogether = 576;
// 268435456 bytes is 256 MiB, the bound on cells squared times sublayers times 8 bytes of
// influence table.
inline constexpr double kInfluenceBytes = 268435456.0;

FootingSubdivision subdivisionFor(std::size_t footings, std::int32_t sublayers) {
  // This is the largest cell count whose table fits: 100 sublayers give sqrt(268435456 / 800),
  // about 579, so the 576 cap holds, while 1000 sublayers give about 183.
  const double affordable = std::sqrt(kInfluenceBytes / (8.0 * std::max(sublayers, 1)));
  const auto cellsTogether = std::min(kCellsTogether, static_cast<std::size_t>(affordable));
  FootingSubdivision subdivision;
  // Rectangles shrink until footings * across * alongAtMost fits, with along kept at twice across.
  // Three footings go from 12x24 (864) to 11x22 (726), 10x20 (600) and 9x18 (486 <= 576). across
  // never drops below 4, so the bound can still be passed.
  while (subdivision.across > 4 &&
         footings * static_cast<std::size_t>(subdivision.across * subdivision.alongAtMost) >
             cellsTogether) {
    --subdivision.across;
    subdivision.alongAtMost = 2 * subdivision.across;
  }
  // Circles shrink likewise by rings * sectors, with sectors fixed at 8 after the first cut: seven
  // footings of 6x16 (672) become 5x8 (280). Both loops run whatever the areas' shapes.
  while (subdivision.rings > 2 &&
         footings * static_cast<std::size_t>(subdivision.rings * subdivision.sectors) >
             cellsTogether) {
    --subdivision.rings;
    subdivision.sectors = 8;
  }
  return subdivision;
}

// From IEEE operations alone, the same bits everywhere.
double sideLength(PlanVertex a, PlanVertex b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

// A cell as a load of `pressure`: a polygon, or under the 2:1 spread a rectangle.
PressedLoad cellLoad(const ContactCell& cell, const LoadedArea& area, double pressure,
                     const StressMethod& method) {
  PressedLoad load{DrawnShape::kOutline, cell.outline, pressure, area.elevation};
  // The cell becomes a rectangle whose sides are its first two edges. In a rectangle's cell, with
  // corners (u0,v0), (u1,v0), (u1,v1), (u0,v1), those edges run along the area's own x and y, and
  // the area's slope turns the rectangle.
  if (method.method == kTwoToOne) {
    const PlanVertex* v = cell.outline.data();
    load.shape = DrawnShape::kRectangle;
    load.width = sideLength(v[0], v[1]);
    load.length = sideLength(v[1], v[2]);
    load.slope = area.slope;
  }
  return load;
}

// The stress step's problem with the cell centres as its settlement points.
ProblemData probeOf(const ProblemData& data, const std::vector<ContactCell*>& cells) {
  // The new problem carries the loads, depth points, method and threads, so the stress step's own
  // areas and piles give their stresses at the cell centres. Point p is cell p - 1, with its
  // coordinates narrowed to float.
  ProblemData probe;
  probe.unitSystem = data.unitSystem;
  probe.areaCount = data.areaCount;
  probe.pileCount = data.pileCount;
  probe.pileLoadDepthMode = data.pileLoadDepthMode;
  probe.loads = data.loads;
  probe.depthPointCount = data.depthPointCount;
  probe.depthPoints = data.depthPoints;
  probe.stressMethod = data.stressMethod;
  probe.threads = data.threads;
  probe.rigidAreas = data.rigidAreas;
  probe.pointCount = static_cast<std::int32_t>(cells.size());
  probe.points.reserveThrough(probe.pointCount);
  for (std::int32_t p = 1; p <= probe.pointCount; ++p) {
    const PlanVertex at = cells[static_cast<std::size_t>(p - 1)]->centre;
    probe.points[p] = {p, static_cast<float>(at.x), static_cast<float>(at.y), 1, 1};
  }
  return probe;
}

// A sublayer's average stress increase from the depth points of its top, centre and bottom.
double sublayerAverage(const double* stress, std::int32_t s) {
  // This is Simpson's rule over depth points 2s-1 (top), 2s (centre) and 2s+1 (bottom): 10, 8 and
  // 6 give (32 + 10 + 6) / 6 = 8.
  return (4.0 * stress[2 * s] + stress[2 * s - 1] + stress[2 * s + 1]) / 6.0;
}

std::string footingPlace(const ProblemData& data, std::size_t footing) {
  const std::int32_t area = data.rigidAreas[footing];
  std::string place = "RIGID FOOTING ";
  // The footing is numbered from one, as in RIGID FOOTING 2 (AREA 5, ID ...).
  place.append(valueText(static_cast<std::int32_t>(footing + 1)))
      .append(" (AREA ")
      .append(valueText(area))
      .append(", ID ")
      .append(data.loads[area].id.trimmed())
      .append(")");
  return place;
}

RunStop footingStop(const ProblemData& data, std::size_t footing, std::string what) {
  RunStop stop;
  stop.status = VELDOR_STATUS_INPUT_OUT_OF_RANGE;
  stop.kind = StopKind::kDataError;
  stop.record = footingPlace(data, footing);
  stop.what = std::move(what);
  return stop;
}

}  // namespace

RunStop findRigidFootings(ProblemData& data, std::span<const PressedLoad> others,
                          const StressMethod& method) {
  const Problem& soil = *data.describedSoil;
  const double units = static_cast<double>(settlementUnitFactorFor(soil.unitSystem));
  const FootingSubdivision subdivision = subdivisionFor(data.rigidAreas.size(), data.sublayerCount);
  data.rigidFootings.clear();
  FootingSystem system;
  std::vector<std::size_t> footingOfCell;
  for (const std::int32_t number : data.rigidAreas) {
    const LoadedArea& area = data.loads[number];
    RigidFooting footing;
    footing.area = number;
    footing.cells = footingCells(area, subdivision);
    footing.cellsPerRow = cellsPerRow(area, subdivision);
    // The force is the load times the full area (pi d^2 / 4 for a circle). The starting pressure
    // divides this force by the cells' summed area, which for a circle is that of the inscribed
    // polygon.
    const double fullArea = area.shape == kCircle
                                ? std::numbers::pi * 0.25 * area.xLength * area.xLength
                                : static_cast<double>(area.xLength) * area.yLength;
    // Each footing's cells take the next run of global cell indices, so firstCell is the count of
    // cells placed so far; footingOfCell maps each global index back to its footing.
    system.footings.push_back({system.cellArea.size(),
                               footing.cells.size(),
                               static_cast<double>(area.load) * fullArea,
                               {area.x, area.y}});
    for (const ContactCell& cell : footing.cells) {
      system.cellArea.push_back(cell.area);
      system.cellCentre.push_back(cell.centre);
      footingOfCell.push_back(data.rigidFootings.size());
    }
    data.rigidFootings.push_back(std::move(footing));
  }
  // Pointers are taken only after data.rigidFootings stops growing, and they are used until the
  // pressures are written back below.
  std::vector<ContactCell*> cells;
  for (RigidFooting& footing : data.rigidFootings)
    for (ContactCell& cell : footing.cells) cells.push_back(&cell);
  const std::size_t cellCount = cells.size();

  // The other loads beneath every cell centre, then a unit pressure on each cell in turn.
  ProblemData probe = probeOf(data, cells);
  // The background is the stress step's areas and piles, with the loads `others` added after them,
  // at every centre.
  computeStressIncrease(probe, {});
  std::vector<PlanVertex> centres;
  for (const ContactCell* cell : cells) centres.push_back(cell->centre);
  addDrawnLoadStress(probe, others, method, StressOptions{probe.threads}, centres);
  system.columns.resize(cellCount);
  for (std::size_t i = 0; i < cellCount; ++i) {
    const float elevation = data.loads[data.rigidAreas[footingOfCell[i]]].elevation;
    ControlColumn& column = system.columns[i];
    const double* stress = probe.preciseStressIncrease[static_cast<std::int32_t>(i + 1)];
    for (std::int32_t s = 1; s <= data.sublayerCount; ++s) {
      // A sublayer counts only when its top depth point is at or below the footing's elevation.
      if (data.depthPoints[2 * s - 1] < elevation) continue;
      column.sublayers.push_back(s);
      column.background.push_back(sublayerAverage(stress, s));
    }
    // Each column holds cells x sublayers entries, zeroed here and filled one cell k at a time
    // below.
    column.influence.assign(column.sublayers.size() * cellCount, 0.0);
  }
  for (std::size_t k = 0; k < cellCount; ++k) {
    const LoadedArea& area = data.loads[data.rigidAreas[footingOfCell[k]]];
    // Each pass puts a pressure of 1 on cell k alone and records, for every control point i and
    // counted sublayer, the stress per unit pressure; there is one stress pass per cell.
    const PressedLoad unit = cellLoad(*cells[k], area, 1.0, method);
    probe.stressIncrease.resize(probe.pointCount, probe.depthPointCount);
    addDrawnLoadStress(probe, std::span(&unit, 1), method, StressOptions{probe.threads}, centres);
    for (std::size_t i = 0; i < cellCount; ++i) {
      ControlColumn& column = system.columns[i];
      const double* stress = probe.preciseStressIncrease[static_cast<std::int32_t>(i + 1)];
      for (std::size_t j = 0; j < column.sublayers.size(); ++j)
        column.influence[j * cellCount + k] = sublayerAverage(stress, column.sublayers[j]);
    }
  }

  // The function captures data and soil by reference and is called only inside solveFootings
  // below. Settlement is strain times thickness times thickness factor times the unit factor, and
  // empty where soilStrain gives no value.
  system.settlementOf = [&](std::int32_t s, double stressIncrease) -> std::optional<double> {
    const Sublayer& sublayer = data.sublayers[s];
    const CurveInput& curve = soil.curves[static_cast<std::size_t>(sublayer.curveIndex - 1)];
    const std::optional<SoilStrain> strain =
        soilStrain(curve, soil.unitSystem, data.inSitu[s].effectiveStress, stressIncrease);
    if (!strain) return std::nullopt;
    return strain->strain * static_cast<double>(sublayer.thickness) *
           static_cast<double>(sublayer.thicknessFactor) * units;
  };
  double largestPressure = 0.0;
  for (const std::int32_t number : data.rigidAreas)
    largestPressure =
        std::max(largestPressure, std::abs(static_cast<double>(data.loads[number].load)));
  // The finite-difference step is 1e-6 of the largest rigid load: 2.5e-6 for a load of 2.5, and
  // 1e-9 when every load is zero.
  system.pressureStep = 1e-6 * std::max(largestPressure, 1e-3);

  const FootingSolution solution = solveFootings(system);
  // Only a failure at the uniform starting pressures arrives here, and the footing named is the
  // one that owns the failing control point.
  if (solution.failedCell) {
    const std::int32_t s = solution.failedSublayer;
    return footingStop(data, footingOfCell[*solution.failedCell],
                       "THE SOIL MODEL OF CURVE " + valueText(data.sublayers[s].curveIndex) +
                           " HAS NO VALUE IN SUBLAYER " + valueText(s) +
                           " BENEATH THE FOOTING (EFFECTIVE STRESS " +
                           valueText(data.inSitu[s].effectiveStress) + ")");
  }
  for (std::size_t f = 0; f < data.rigidFootings.size(); ++f) {
    RigidFooting& footing = data.rigidFootings[f];
    const SettledPlane& plane = solution.planes[f];
    footing.settlement = plane.settlement;
    // The slopes carry the unit factor that settlementOf multiplied in; dividing it out leaves
    // tilts free of the settlement unit.
    footing.tiltX = plane.slopeX / units;
    footing.tiltY = plane.slopeY / units;
    footing.misfit = plane.misfit;
    footing.iterations = solution.iterations;
  }
  // Pressures are stored even when the solve did not converge.
  for (std::size_t k = 0; k < cellCount; ++k) cells[k]->pressure = solution.pressures[k];
  if (!solution.converged) {
    for (std::size_t f = 0; f < data.rigidFootings.size(); ++f) {
      const RigidFooting& footing = data.rigidFootings[f];
      // Without convergence, a footing whose misfit is within 1e-6 of its centre settlement is
      // still accepted. The first footing that is not stops the run; if every footing passes, the
      // run goes on.
      if (footing.misfit <= 1e-6 * std::abs(footing.settlement)) continue;
      return footingStop(data, f,
                         "ITS CONTACT PRESSURES WERE NOT FOUND IN " +
                             valueText(solution.iterations) +
                             " STEPS: ITS CELLS' SETTLEMENTS STILL DEPART BY " +
                             valueText(footing.misfit) + " FROM A PLANE");
    }
  }
  return {};
}

std::vector<PressedLoad> contactLoads(const ProblemData& data, const StressMethod& method) {
  std::vector<PressedLoad> loads;
  for (const RigidFooting& footing : data.rigidFootings)
    for (const ContactCell& cell : footing.cells)
      loads.push_back(cellLoad(cell, data.loads[footing.area], cell.pressure, method));
  return loads;
}

}  // namespace veldor
