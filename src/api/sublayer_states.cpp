#include "api/sublayer_states.h"

#include <algorithm>

namespace veldor::api {

namespace {

veldor_sublayer_state curveState(const ProblemData& data, std::int32_t point, std::int32_t s) {
  const Sublayer& sublayer = data.sublayers[s];
  const double overburden = sublayer.overburden;
  const double increase = data.averageStressIncrease[point][s];
  const double settlement = data.sublayerSettlement[point][s];
  const double height = static_cast<double>(sublayer.thickness) * sublayer.thicknessFactor *
                        static_cast<double>(data.settlementUnitFactor);
  return {s,
          VELDOR_BRANCH_CURVE,
          data.depthPoints[2 * s],
          sublayer.thickness,
          overburden,
          0.0,
          overburden,
          0.0,
          increase,
          overburden + increase,
          height != 0.0 ? settlement / height : 0.0,
          settlement};
}

veldor_sublayer_state describedState(const ProblemData& data, std::int32_t point, std::int32_t s) {
  const SublayerInSitu& state = data.inSitu[s];
  const SublayerOutcome& outcome = data.outcomes[point][s];
  return {s,
          outcome.branch,
          state.depth,
          data.sublayers[s].thickness,
          state.totalStress,
          state.porePressure,
          state.effectiveStress,
          outcome.preconsolidation,
          outcome.stressIncrease,
          outcome.finalEffectiveStress,
          outcome.strain,
          outcome.settlement};
}

}  // namespace

std::vector<veldor_sublayer_state> sublayerStates(const ProblemData& data, std::int32_t point) {
  std::vector<veldor_sublayer_state> states;
  if (point < 1 || point > data.pointCount || point > data.sublayerSettlement.lastRow())
    return states;
  for (std::int32_t s = std::max(data.points[point].startLayer, 1); s <= data.sublayerCount; ++s)
    states.push_back(data.describedSoil ? describedState(data, point, s)
                                        : curveState(data, point, s));
  return states;
}

const char* branchName(std::int32_t branch) {
  static constexpr const char* kNames[] = {
      "curve", "normally_consolidated", "overconsolidated", "crossing", "unloading", "modulus"};
  return kNames[branch];
}

}  // namespace veldor::api
