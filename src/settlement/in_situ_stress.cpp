#include "settlement/in_situ_stress.h"

#include <algorithm>
#include <cstddef>

#include "model/unit_system.h"

namespace veldor {

namespace {

// Weight per area (lb/ft2 or kN/m2) of a layer's soil between depths top and bottom.
double weightBetween(const LayerInput& layer, double top, double bottom, bool water,
                     double waterTable) {
  const double moist = layer.unitWeight;
  if (!water) return moist * (bottom - top);
  const double saturated = layer.saturatedUnitWeight != 0.0 ? layer.saturatedUnitWeight : moist;
  const double above = std::max(0.0, std::min(bottom, waterTable) - top);
  const double below = std::max(0.0, bottom - std::max(top, waterTable));
  return moist * above + saturated * below;
}

// Pressures in ksf from lb/ft2 in unit system 1; kPa are kN/m2 already.
double inPressureUnits(const Problem& problem, double weightPerArea) {
  return problem.unitSystem == kSiAbsolute ? weightPerArea : weightPerArea / 1000.0;
}

}  // namespace

double waterUnitWeightOf(const Problem& problem) {
  if (problem.waterUnitWeight != 0.0) return problem.waterUnitWeight;
  return problem.unitSystem == kSiAbsolute ? 9.81 : 62.4;
}

double waterGradientOf(const Problem& problem) {
  return inPressureUnits(problem, waterUnitWeightOf(problem));
}

InSituStress inSituStress(const Problem& problem, double depth) {
  const bool water = problem.groundwater == 1;
  double weight = 0.0;
  double top = 0.0;
  const LayerInput* layerAtDepth = nullptr;
  for (std::size_t j = 0; j < problem.layers.size(); ++j) {
    const LayerInput& layer = problem.layers[j];
    const bool last = j + 1 == problem.layers.size();
    const double bottom = layer.depthToBottom;
    const double reach = last ? depth : std::min(depth, bottom);
    if (reach > top) weight += weightBetween(layer, top, reach, water, problem.waterTableDepth);
    if (last || depth <= bottom) {
      layerAtDepth = &layer;
      break;
    }
    top = std::max(top, bottom);
  }
  double head = 0.0;
  if (water) {
    const bool ownLevel = layerAtDepth != nullptr && layerAtDepth->ownPiezometricLevel == 1;
    const double level = ownLevel ? layerAtDepth->piezometricDepth : problem.waterTableDepth;
    head = std::max(0.0, depth - level);
  }
  const double total = inPressureUnits(problem, weight);
  const double pore = inPressureUnits(problem, waterUnitWeightOf(problem) * head);
  return {total, pore, total - pore};
}

}  // namespace veldor
