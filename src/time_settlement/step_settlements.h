#pragma once

#include <cstdint>
#include <vector>

#include "model/problem_data.h"
#include "model/run_stop.h"
#include "time_settlement/load_stages.h"

// What each step of loading or unloading adds to the final settlement of each sublayer
// beneath a point, through the sublayer's soil model along the path of effective stress
// the steps make.
namespace veldor::consolidation {

struct PointSteps {
  std::vector<std::vector<double>> settlement;  // [step][sublayer]: the step's share
  std::vector<double> finalStrain;              // [sublayer]: after the last step
  // [sublayer]: the compressibility m_v, strain per unit of pressure, with every load placed
  std::vector<double> compressibility;
};

// The strain of a soil at s'v0 + `increase` after the stress had reached s'v0 + `peak`
// (peak >= increase, peak >= 0): an index or ratio model unloads from the peak on its
// recompression line and reloads on it up to the peak; the other models take the same
// strain however the stress got there. Empty where the model has no value.
std::optional<double> strainAfter(const CurveInput& soil, std::int32_t unitSystem,
                                  double effectiveOverburden, double increase, double peak);

// Stops with status 15 at the first sublayer whose model has no value on the path.
RunStop pointSteps(const ProblemData& data, const std::vector<LoadStage>& stages,
                   const std::vector<LoadStep>& steps, std::int32_t point, PointSteps& result);

// The point's first sublayer: sublayers above it bear no settlement and no excess pressure.
std::int32_t firstSublayerOf(const ProblemData& data, std::int32_t point);

}  // namespace veldor::consolidation
