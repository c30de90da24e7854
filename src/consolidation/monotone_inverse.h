#pragma once

#include <bit>
#include <cstdint>
#include <limits>

namespace veldor::consolidation {

// The least time factor T >= 0 at which a non-decreasing `degree(T)` reaches `target`: 0 when
// degree(0) already does, +infinity when no finite T does. The bracket doubles from 1 until
// it holds the target, then bisects the bit patterns of the non-negative doubles between its
// ends (ordered as the numbers are), so it ends at two neighbouring doubles in at most 64
// steps whatever the scale: full precision, with no tolerance to choose.
template <typename Degree>
double leastTimeFactorReaching(const Degree& degree, double target) {
  if (degree(0.0) >= target) return 0.0;
  double high = 1.0;
  while (degree(high) < target) {
    high += high;
    if (high == std::numeric_limits<double>::infinity()) return high;
  }
  auto low = std::bit_cast<std::uint64_t>(0.0);
  auto upper = std::bit_cast<std::uint64_t>(high);
  while (upper - low > 1) {
    const std::uint64_t middle = low + (upper - low) / 2;
    if (degree(std::bit_cast<double>(middle)) < target) {
      low = middle;
    } else {
      upper = middle;
    }
  }
  return std::bit_cast<double>(upper);
}

// The same for a degree of consolidation, which reaches 1 only at infinite time: NaN for a
// target below 0 or NaN, +infinity from 1.
template <typename Degree>
double timeFactorReaching(const Degree& degree, double target) {
  if (!(target >= 0.0)) return std::numeric_limits<double>::quiet_NaN();
  if (target >= 1.0) return std::numeric_limits<double>::infinity();
  return leastTimeFactorReaching(degree, target);
}

}  // namespace veldor::consolidation
