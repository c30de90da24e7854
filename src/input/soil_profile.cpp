#include "input/soil_profile.h"

#include <cmath>
#include <limits>

namespace veldor {

namespace {

// Halves away from zero, held within the 32-bit range so that any depth gives a number.
std::int32_t nearestWhole(float value) {
  constexpr float kLimit = 2147483648.0f;  // 2^31
  if (value >= kLimit) return std::numeric_limits<std::int32_t>::max();
  if (value <= -kLimit) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::lround(value));
}

}  // namespace

float sublayerSlices(float thickness) {
  const float whole = std::trunc(thickness);
  const float fraction = thickness - whole;
  return 2.0f * whole + (fraction >= 0.5f ? 1.0f : 0.0f);
}

std::int32_t startSublayerOf(const ProblemData& data, std::int32_t startLayer) {
  if (data.layerCount <= 0) return 0;
  if (startLayer == 1) return 1;
  if (startLayer >= 2 && startLayer <= data.layerCount)
    return nearestWhole(2.0f * data.layerBottom[startLayer - 1]);
  return 0;
}

}  // namespace veldor
