#include "settlement/effective_stress_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "model/unit_system.h"
#include "model/value_text.h"
#include "settlement/finite_results.h"
#include "settlement/soil_strain.h"
#include "settlement/stress_increase_at.h"
#include "settlement/sublayer_stop.h"

namespace veldor {

namespace {

RunStop noEffectiveStress(const ProblemData& data, std::int32_t point, std::int32_t sublayer) {
  const SublayerInSitu& state = data.inSitu[sublayer];
  return sublayerStop(data, point, sublayer,
                      "THE EFFECTIVE STRESS AT THE SUBLAYER'S CENTRE (DEPTH " +
                          valueText(state.depth) + ") IS " + valueText(state.effectiveStress) +
                          ", NOT ABOVE 0.0: TOTAL STRESS " + valueText(state.totalStress) +
                          ", PORE PRESSURE " + valueText(state.porePressure));
}

RunStop noFinalEffectiveStress(const ProblemData& data, std::int32_t point, std::int32_t sublayer,
                               double stressIncrease) {
  const SublayerInSitu& state = data.inSitu[sublayer];
  return sublayerStop(data, point, sublayer,
                      "THE SOIL MODEL OF CURVE " + valueText(data.sublayers[sublayer].curveIndex) +
                          " NEEDS A FINAL EFFECTIVE STRESS ABOVE 0.0, FOUND " +
                          valueText(state.effectiveStress + stressIncrease) +
                          " (EFFECTIVE STRESS " + valueText(state.effectiveStress) +
                          ", STRESS INCREASE " + valueText(stressIncrease) + ")");
}

// The in-situ state that a model accepts but the engineer should see: no effective stress
// beneath a model that has a value without it, or a given s'p below s'v0.
void warnOfInSituState(const CurveInput& curve, std::int32_t point, std::int32_t sublayer,
                       std::int32_t curveIndex, double effectiveStress, RunObserver& events) {
  const auto stress = static_cast<float>(effectiveStress);
  if (!(effectiveStress > 0.0))
    events.warning({point, sublayer, curveIndex, WarningKind::kNoEffectiveStress, stress, 0.0f});
  if (const std::optional<double> given = givenPreconsolidationBelow(curve, effectiveStress)) {
    events.warning({point, sublayer, curveIndex, WarningKind::kPreconsolidationBelowOverburden,
                    stress, static_cast<float>(*given)});
  }
}

}  // namespace

RunStop computeEffectiveStressSettlements(ProblemData& data, RunObserver& events) {
  const Problem& soil = *data.describedSoil;
  data.outcomes.resize(data.pointCount, data.sublayerCount);
  data.sublayerSettlement.resize(data.pointCount, data.sublayerCount);
  data.totalSettlement = Numbered<float>();
  data.totalSettlement.reserveThrough(data.pointCount);
  data.preciseTotalSettlement = Numbered<double>();
  data.preciseTotalSettlement.reserveThrough(data.pointCount);
  const double units = static_cast<double>(settlementUnitFactorFor(soil.unitSystem));
  for (std::int32_t p = 1; p <= data.pointCount; ++p) {
    // As in the classic pass, the point's layer number serves as its first sublayer number.
    const std::int32_t first = std::max(data.points[p].startLayer, 1);
    double total = 0.0;
    for (std::int32_t s = first; s <= data.sublayerCount; ++s) {
      const Sublayer& sublayer = data.sublayers[s];
      const SublayerInSitu& state = data.inSitu[s];
      const bool effective = state.effectiveStress > 0.0;
      const double stressIncrease = averageStressIncrease(data, p, s);
      const CurveInput& curve = soil.curves[static_cast<std::size_t>(sublayer.curveIndex - 1)];
      const std::optional<SoilStrain> strain =
          soilStrain(curve, soil.unitSystem, state.effectiveStress, stressIncrease);
      if (!strain)
        return effective ? noFinalEffectiveStress(data, p, s, stressIncrease)
                         : noEffectiveStress(data, p, s);
      warnOfInSituState(curve, p, s, sublayer.curveIndex, state.effectiveStress, events);
      const double finalStress = state.effectiveStress + stressIncrease;
      if (strain->range != CurveRange::kWithin) {
        events.warning({p, s, sublayer.curveIndex,
                        strain->range == CurveRange::kAbove ? WarningKind::kAboveRange
                                                            : WarningKind::kBelowRange,
                        static_cast<float>(finalStress), static_cast<float>(strain->rangeLimit)});
      }
      const double settlement = strain->strain * static_cast<double>(sublayer.thickness) *
                                static_cast<double>(sublayer.thicknessFactor) * units;
      // The tables hold the settlement in single precision, which must hold it too.
      if (!std::isfinite(static_cast<float>(settlement)))
        return checkSettlementFinite(data, p, s, static_cast<float>(settlement));
      data.outcomes[p][s] = {
          strain->preconsolidation, stressIncrease, finalStress,
          strain->strain,           settlement,     static_cast<std::int32_t>(strain->branch)};
      data.sublayerSettlement[p][s] = static_cast<float>(settlement);
      total += settlement;
    }
    data.preciseTotalSettlement[p] = total;
    data.totalSettlement[p] = static_cast<float>(total);
  }
  return {};
}

}  // namespace veldor
