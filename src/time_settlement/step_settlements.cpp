#include "time_settlement/step_settlements.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/unit_system.h"
#include "model/value_text.h"
#include "settlement/soil_strain.h"
#include "settlement/sublayer_stop.h"

namespace veldor::consolidation {

namespace {

bool unloadsOnRecompression(const CurveInput& soil) {
  return soil.model == kCompressionIndices || soil.model == kCompressionRatios;
}

RunStop noValueOnPath(const ProblemData& data, std::int32_t point, std::int32_t sublayer,
                      double increase) {
  return sublayerStop(data, point, sublayer,
                      "THE SOIL MODEL OF CURVE " + valueText(data.sublayers[sublayer].curveIndex) +
                          " HAS NO VALUE AT A STRESS INCREASE OF " + valueText(increase) +
                          " REACHED BY THE LOADING STEPS IN TIME (EFFECTIVE STRESS " +
                          valueText(data.inSitu[sublayer].effectiveStress) + ")");
}

// m_v as a secant over the increase, or, where there is hardly any, as a tangent at the
// in-situ stress.
std::optional<double> compressibilityOf(const CurveInput& soil, std::int32_t unitSystem,
                                        double effective, double increase, double strain) {
  const double scale = std::max(std::fabs(effective), 1.0);
  if (std::fabs(increase) > 1e-6 * scale && strain / increase > 0.0) return strain / increase;
  const double step = 1e-3 * scale;
  const std::optional<SoilStrain> tangent = soilStrain(soil, unitSystem, effective, step);
  if (!tangent || !(tangent->strain > 0.0)) return std::nullopt;
  return tangent->strain / step;
}

}  // namespace

std::optional<double> strainAfter(const CurveInput& soil, std::int32_t unitSystem,
                                  double effectiveOverburden, double increase, double peak) {
  if (unloadsOnRecompression(soil) && increase < peak) {
    const std::optional<SoilStrain> loaded =
        soilStrain(soil, unitSystem, effectiveOverburden, peak);
    const std::optional<SoilStrain> swelled =
        soilStrain(soil, unitSystem, effectiveOverburden + peak, increase - peak);
    if (!loaded || !swelled) return std::nullopt;
    return loaded->strain + swelled->strain;
  }
  const std::optional<SoilStrain> strain =
      soilStrain(soil, unitSystem, effectiveOverburden, increase);
  if (!strain) return std::nullopt;
  return strain->strain;
}

std::int32_t firstSublayerOf(const ProblemData& data, std::int32_t point) {
  // The settlement passes start at the point's layer number taken as a sublayer number, and
  // find no stress increase above the sublayer its layer starts at: the later of the two.
  return std::max({data.points[point].startLayer, data.points[point].startSublayer, 1});
}

RunStop pointSteps(const ProblemData& data, const std::vector<LoadStage>& stages,
                   const std::vector<LoadStep>& steps, std::int32_t point, PointSteps& result) {
  const Problem& soil = *data.describedSoil;
  const auto sublayers = static_cast<std::size_t>(data.sublayerCount) + 1;
  result.settlement.assign(steps.size(), std::vector<double>(sublayers, 0.0));
  result.finalStrain.assign(sublayers, 0.0);
  result.compressibility.assign(sublayers, 0.0);
  const double units = static_cast<double>(settlementUnitFactorFor(soil.unitSystem));
  const std::int32_t first = firstSublayerOf(data, point);
  for (std::int32_t s = 1; s <= data.sublayerCount; ++s) {
    const Sublayer& sublayer = data.sublayers[s];
    const CurveInput& curve = soil.curves[static_cast<std::size_t>(sublayer.curveIndex - 1)];
    const double effective = data.inSitu[s].effectiveStress;
    double placed = 0.0;
    for (const LoadStage& stage : stages) placed += stage.sublayerStress[point][s];
    double strainPlaced = 0.0;
    if (s >= first) {
      const std::optional<double> strain =
          strainAfter(curve, soil.unitSystem, effective, placed, std::max(placed, 0.0));
      if (!strain) return noValueOnPath(data, point, s, placed);
      strainPlaced = *strain;
    }
    const std::optional<double> compressibility = compressibilityOf(
        curve, soil.unitSystem, effective, s >= first ? placed : 0.0, strainPlaced);
    if (!compressibility) return noValueOnPath(data, point, s, 0.0);
    result.compressibility[static_cast<std::size_t>(s)] = *compressibility;
    if (s < first) continue;
    const double thickness =
        static_cast<double>(sublayer.thickness) * static_cast<double>(sublayer.thicknessFactor);
    double increase = 0.0;
    double peak = 0.0;
    double before = 0.0;
    for (std::size_t e = 0; e < steps.size(); ++e) {
      increase += steps[e].sign * stages[steps[e].stage].sublayerStress[point][s];
      peak = std::max(peak, increase);
      // Every load placed and none removed is the state already strained.
      const std::optional<double> strain =
          increase == placed && peak == std::max(placed, 0.0)
              ? std::optional<double>(strainPlaced)
              : strainAfter(curve, soil.unitSystem, effective, increase, peak);
      if (!strain) return noValueOnPath(data, point, s, increase);
      result.settlement[e][static_cast<std::size_t>(s)] = (*strain - before) * thickness * units;
      before = *strain;
    }
    result.finalStrain[static_cast<std::size_t>(s)] = before;
  }
  return {};
}

}  // namespace veldor::consolidation
