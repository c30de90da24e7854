#include "settlement/settlement_passes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "elementary/log10_batch.h"
#include "model/value_text.h"
#include "settlement/compressibility_curve.h"
#include "settlement/finite_results.h"
#include "settlement/sublayer_stop.h"

namespace veldor {

namespace {

RunStop undefinedLogarithm(const ProblemData& data, std::int32_t point, std::int32_t s,
                           float stressIncrease) {
  const Sublayer& sublayer = data.sublayers[s];
  const float finalPressure = sublayer.overburden + stressIncrease;
  std::string what = "THE F-LOG P SLOPE OF CURVE ";
  what.append(valueText(sublayer.curveIndex))
      .append(" NEEDS PRESSURES ABOVE 0.0, FOUND OVERBURDEN ")
      .append(valueText(sublayer.overburden))
      .append(" AND FINAL PRESSURE ")
      .append(valueText(finalPressure));
  return sublayerStop(data, point, s, std::move(what));
}

}  // namespace

void computeAverageStressIncrease(ProblemData& data) {
  data.averageStressIncrease.resize(data.pointCount, data.sublayerCount);
  for (std::int32_t p = 1; p <= data.pointCount; ++p) {
    const float* stress = data.stressIncrease[p];
    float* average = data.averageStressIncrease[p];
    for (std::int32_t s = 1; s <= data.sublayerCount; ++s) {
      if (s < data.points[p].startSublayer) {
        average[s] = 0.0f;
        continue;
      }
      const float top = stress[2 * s - 1];
      const float centre = stress[2 * s];
      const float bottom = stress[2 * s + 1];
      average[s] = ((4.0f * centre) + top + bottom) / 6.0f;
    }
  }
}

RunStop computeSettlements(ProblemData& data, RunObserver& events) {
  data.sublayerSettlement.resize(data.pointCount, data.sublayerCount);
  data.totalSettlement = Numbered<float>();
  data.totalSettlement.reserveThrough(data.pointCount);
  const CurveLookup curves(data);
  const std::size_t rows = static_cast<std::size_t>(data.sublayerCount) + 1;
  std::vector<PendingIncrement> pending(rows);
  std::vector<float> ratios(rows);
  std::vector<float> logarithms(rows);
  std::vector<float> settlements(rows);
  for (std::int32_t p = 1; p <= data.pointCount; ++p) {
    // The point's layer number serves as its first sublayer number; below 1 it starts at the top.
    const std::int32_t first = std::max(data.points[p].startLayer, 1);
    const float* average = data.averageStressIncrease[p];
    // The logarithms and settlements of all sublayers are computed together, then the
    // events come in the run's order.
    for (std::int32_t s = first; s <= data.sublayerCount; ++s) {
      const auto row = static_cast<std::size_t>(s);
      pending[row] = curves.prepare(data.sublayers[s], average[s]);
      ratios[row] = pending[row].ratio;
    }
    if (first <= data.sublayerCount) {
      const auto from = static_cast<std::size_t>(first);
      elementary::log10Batch(ratios.data() + from, logarithms.data() + from, rows - from);
    }
    for (std::int32_t s = first; s <= data.sublayerCount; ++s) {
      const Sublayer& sublayer = data.sublayers[s];
      const auto row = static_cast<std::size_t>(s);
      settlements[row] = CurveLookup::finish(pending[row], sublayer, logarithms[row]) *
                         sublayer.thickness * sublayer.thicknessFactor * data.settlementUnitFactor;
    }
    // The total is summed in a register and stored once, also when a sublayer stops the run.
    float total = 0.0f;
    RunStop stop;
    for (std::int32_t s = first; s <= data.sublayerCount && !stop; ++s) {
      const Sublayer& sublayer = data.sublayers[s];
      const auto row = static_cast<std::size_t>(s);
      const CurveSide side = pending[row].side;
      if (side != CurveSide::kInside) {
        events.warning(
            {p, s, sublayer.curveIndex,
             side == CurveSide::kAbove ? WarningKind::kAboveRange : WarningKind::kBelowRange,
             sublayer.overburden + average[s], curves.limit(sublayer.curveIndex, side)});
      }
      const float settlement = settlements[row];
      if (pending[row].form == PendingIncrement::Form::kUndefined) {
        stop = undefinedLogarithm(data, p, s, average[s]);
      } else if (!std::isfinite(settlement)) {
        // Tested here first: a stop is a value with texts, too dear to make for every sublayer.
        stop = checkSettlementFinite(data, p, s, settlement);
      } else {
        data.sublayerSettlement[p][s] = settlement;
        total += settlement;
      }
    }
    data.totalSettlement[p] = total;
    if (stop) return stop;
  }
  return {};
}

}  // namespace veldor
