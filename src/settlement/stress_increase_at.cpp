#include "settlement/stress_increase_at.h"

namespace veldor {

double averageStressIncrease(const ProblemData& data, std::int32_t p, std::int32_t s) {
  if (data.preciseStressIncrease.lastRow() < p)
    return static_cast<double>(data.averageStressIncrease[p][s]);
  if (s < data.points[p].startSublayer) return 0.0;
  const double* stress = data.preciseStressIncrease[p];
  return (4.0 * stress[2 * s] + stress[2 * s - 1] + stress[2 * s + 1]) / 6.0;
}

double depthPointStressIncrease(const ProblemData& data, std::int32_t p, std::int32_t k) {
  if (data.preciseStressIncrease.lastRow() < p)
    return static_cast<double>(data.stressIncrease[p][k]);
  return data.preciseStressIncrease[p][k];
}

}  // namespace veldor
