#include "stress/stress_loads.h"

#include <algorithm>

namespace veldor {

StressLoads takeStressLoads(ProblemData& data) {
  // A negative count means none of its kind: it must not take loads of the other kind away.
  // The piles follow the areas in the load table, from index 1 when there are no areas.
  const std::int32_t areasBefore = std::max(data.areaCount, 0);
  data.loadCount = areasBefore + std::max(data.pileCount, 0);
  return {areasBefore, std::clamp(data.loadCount, 0, data.loads.last())};
}

}  // namespace veldor
