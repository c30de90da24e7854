#pragma once

#include "elementary/double_double.h"

namespace veldor::elementary {

// hi + lo rounded to float in one step: rounding hi alone could go the wrong way only when
// hi is itself a midpoint between two floats, so hi is then moved one double ulp toward lo.
inline float roundToFloat(dd::Pair<double> value) {
  std::int64_t bits = lanes::bitsOf(value.hi);
  if ((bits & 0x1FFFFFFF) == 0x10000000 && value.lo != 0.0) {
    bits += (value.lo > 0.0) == (value.hi > 0.0) ? 1 : -1;
  }
  return static_cast<float>(lanes::fromBits<double>(bits));
}

}  // namespace veldor::elementary
