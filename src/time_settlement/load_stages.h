#pragma once

#include <cstdint>
#include <vector>

#include "model/numbered.h"
#include "model/problem.h"

// The loads of a problem grouped by when they act, and the steps of loading and unloading
// they make in time.
namespace veldor::consolidation {

// The loads that share one timing, and the stress increase they make beneath every point:
// at the depth points and averaged over each sublayer as the settlement step averages it.
struct LoadStage {
  LoadTiming timing;
  NumberedRows<double> depthStress;     // [point][depth point]
  NumberedRows<double> sublayerStress;  // [point][sublayer]
};

// One step in time: a stage's loads placed (sign +1) or removed (-1), rising linearly over
// `period` from `start`.
struct LoadStep {
  double start;
  double period;
  double sign;
  std::size_t stage;
};

// The steps of the stages in time order: by start, a placing before a removal at the same
// start, then in the order of the stages.
std::vector<LoadStep> loadSteps(const std::vector<LoadStage>& stages);

}  // namespace veldor::consolidation
