#include "model/described_soil.h"

#include <algorithm>

namespace veldor {

bool describesSoil(const Problem& problem) {
  return problem.groundwater != 0 || asksForTime(problem.time) ||
         std::any_of(problem.curves.begin(), problem.curves.end(),
                     [](const CurveInput& curve) { return curve.model != kCurveModel; }) ||
         std::any_of(problem.layers.begin(), problem.layers.end(), [](const LayerInput& layer) {
           return layer.saturatedUnitWeight != 0.0 || layer.ownPiezometricLevel != 0;
         });
}

Problem soilOf(const Problem& problem) {
  Problem soil;
  soil.unitSystem = problem.unitSystem;
  soil.layers = problem.layers;
  soil.curves = problem.curves;
  soil.groundwater = problem.groundwater;
  soil.waterTableDepth = problem.waterTableDepth;
  soil.waterUnitWeight = problem.waterUnitWeight;
  soil.time = problem.time;
  soil.drains = problem.drains;
  soil.plates = problem.plates;
  return soil;
}

}  // namespace veldor
