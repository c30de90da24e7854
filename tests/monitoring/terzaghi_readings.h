#pragma once

#include <vector>

#include "consolidation/uniform_consolidation.h"
#include "monitoring/readings.h"

namespace veldor::monitoring {

// Readings of a layer settling as Terzaghi's uniform solution, S(t) = S_f U(c_v t/H_dr^2),
// at times first, first + step, ... (count of them).
inline std::vector<Reading> terzaghiReadings(double finalSettlement, double cvOverPathSquared,
                                             double first, double step, int count) {
  std::vector<Reading> readings;
  for (int k = 0; k < count; ++k) {
    const double time = first + k * step;
    readings.push_back(
        {time, finalSettlement * consolidation::averageDegree(cvOverPathSquared * time)});
  }
  return readings;
}

// A fixed noise pattern in [-amplitude, amplitude): the linear congruential sequence
// x' = (1103515245 x + 12345) mod 2^31 from x = 2026, scaled.
inline std::vector<double> fixedNoise(int count, double amplitude) {
  std::vector<double> noise;
  unsigned long long x = 2026;
  for (int k = 0; k < count; ++k) {
    x = (1103515245ULL * x + 12345ULL) % 2147483648ULL;
    noise.push_back(amplitude * (2.0 * static_cast<double>(x) / 2147483648.0 - 1.0));
  }
  return noise;
}

}  // namespace veldor::monitoring
