#include "input/problem_loader.h"

#include <cstddef>

#include "input/soil_profile.h"
#include "input/unit_conversions.h"
#include "model/described_soil.h"

namespace veldor {

namespace {

std::int32_t countOf(std::size_t size) { return static_cast<std::int32_t>(size); }

void loadLayers(const Problem& problem, ProblemData& data) {
  data.layerBottom.reserveThrough(data.layerCount);
  data.layers.reserveThrough(data.layerCount);
  data.layerBottom[0] = 0.0f;
  for (std::int32_t j = 1; j <= data.layerCount; ++j) {
    const LayerInput& given = problem.layers[static_cast<std::size_t>(j - 1)];
    data.layers[j] = {given.number, given.depthToBottom,
                      engineUnitWeight(given.unitWeight, data.unitSystem), given.curveIndex,
                      given.thicknessFactor};
    data.layerBottom[j] = given.depthToBottom;
  }
}

void loadCurves(const Problem& problem, ProblemData& data) {
  data.curves.reserveThrough(data.curveCount);
  for (std::int32_t c = 1; c <= data.curveCount; ++c) {
    const CurveInput& given = problem.curves[static_cast<std::size_t>(c - 1)];
    CompressibilityCurve& curve = data.curves[c];
    curve.number = given.number;
    curve.title.assign(given.title);
    curve.pairCount = countOf(given.pairs.size());
    if (curve.pairCount < 2) {
      curve.pairCount = 0;
      curve.slope = given.slopePercent * kFractionPerPercent;
      continue;
    }
    curve.strain.reserveThrough(curve.pairCount);
    curve.pressure.reserveThrough(curve.pairCount);
    for (std::int32_t k = 1; k <= curve.pairCount; ++k) {
      const CurvePair& pair = given.pairs[static_cast<std::size_t>(k - 1)];
      curve.strain[k] = pair.strainPercent * kFractionPerPercent;
      curve.pressure[k] = pair.pressure;
    }
  }
}

void loadPoints(const Problem& problem, ProblemData& data) {
  data.points.reserveThrough(data.pointCount);
  for (std::int32_t p = 1; p <= data.pointCount; ++p) {
    const PointInput& given = problem.points[static_cast<std::size_t>(p - 1)];
    data.points[p] = {given.number, given.x, given.y, given.startLayer,
                      startSublayerOf(data, given.startLayer)};
  }
}

bool onLayerBoundary(const ProblemData& data, float elevation) {
  for (std::int32_t j = 0; j <= data.layerCount; ++j)
    if (elevation == data.layerBottom[j]) return true;
  return false;
}

void loadLoads(const Problem& problem, ProblemData& data) {
  data.loads.reserveThrough(data.areaCount + data.pileCount);
  for (std::int32_t i = 1; i <= data.areaCount; ++i) {
    const AreaInput& given = problem.areas[static_cast<std::size_t>(i - 1)];
    LoadedArea& area = data.loads[i];
    area = {{},          given.shape, given.x,         given.y, given.xLength, given.yLength,
            given.slope, given.load,  given.elevation, 0.0f,    0.0f};
    area.id.assign(given.id);
    if (area.shape != kRectangle && area.shape != kCircle) data.badShapeAreas.append(i);
    if (!onLayerBoundary(data, area.elevation)) data.offBoundaryAreas.append(i);
  }
  for (std::int32_t j = 1; j <= data.pileCount; ++j) {
    const PileInput& given = problem.piles[static_cast<std::size_t>(j - 1)];
    LoadedArea& pile = data.loads[data.areaCount + j];
    pile = {{},   kPile,      given.x,         given.y,        given.xLength, given.yLength,
            0.0f, given.load, given.elevation, given.topDepth, given.tipDepth};
    pile.id.assign("");
  }
}

}  // namespace

void loadProblem(const Problem& problem, ProblemData& data) {
  data.title[0].assign(problem.title[0]);
  data.title[1].assign(problem.title[1]);
  data.unitSystem = problem.unitSystem;
  data.layerCount = countOf(problem.layers.size());
  data.curveCount = countOf(problem.curves.size());
  data.pointCount = countOf(problem.points.size());
  data.areaCount = countOf(problem.areas.size());
  data.pileCount = countOf(problem.piles.size());
  data.pileLoadDepthMode = problem.pileLoadDepthMode;
  data.gravityFactor = gravityFactorFor(data.unitSystem);
  data.settlementUnitFactor = settlementUnitFactorFor(data.unitSystem);
  data.badShapeAreas = AreaList();
  data.offBoundaryAreas = AreaList();
  loadLayers(problem, data);
  loadCurves(problem, data);
  loadPoints(problem, data);
  loadLoads(problem, data);
  data.drawnLoads = problem.drawnLoads;
  data.loadTimings = Numbered<LoadTiming>();
  data.loadTimings.reserveThrough(data.areaCount + data.pileCount);
  for (std::size_t i = 0; i < problem.areas.size(); ++i)
    data.loadTimings[static_cast<std::int32_t>(i + 1)] = timingOf(problem.areas[i]);
  for (std::size_t i = 0; i < problem.piles.size(); ++i)
    data.loadTimings[data.areaCount + static_cast<std::int32_t>(i + 1)] = timingOf(problem.piles[i]);
  data.timeResults.reset();
  data.stressMethod = problem.stressMethod;
  data.westergaardPoissonRatio = problem.westergaardPoissonRatio;
  data.rigidAreas.clear();
  data.rigidFootings.clear();
  for (std::size_t i = 0; i < problem.areas.size(); ++i)
    if (problem.areas[i].rigid == 1) data.rigidAreas.push_back(static_cast<std::int32_t>(i + 1));
  // Drawn loads, other stress methods and rigid footings are settled like described soils, in
  // double precision on effective stresses.
  if (describesSoil(problem) || !problem.drawnLoads.empty() ||
      problem.stressMethod != kBoussinesq || !data.rigidAreas.empty())
    data.describedSoil = soilOf(problem);
}

}  // namespace veldor
