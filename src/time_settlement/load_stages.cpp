#include "time_settlement/load_stages.h"

#include <algorithm>

namespace veldor::consolidation {

std::vector<LoadStep> loadSteps(const std::vector<LoadStage>& stages) {
  std::vector<LoadStep> steps;
  for (std::size_t g = 0; g < stages.size(); ++g) {
    const LoadTiming& timing = stages[g].timing;
    steps.push_back({timing.applied, timing.constructionPeriod, 1.0, g});
    if (timing.removed > 0.0) steps.push_back({timing.removed, timing.removalPeriod, -1.0, g});
  }
  std::stable_sort(steps.begin(), steps.end(), [](const LoadStep& a, const LoadStep& b) {
    if (a.start != b.start) return a.start < b.start;
    return a.sign > b.sign;
  });
  return steps;
}

}  // namespace veldor::consolidation
