#pragma once

#include <cstdint>

namespace veldor {
// Unnamed: the depth loops instantiate these on their own lane types, each in the file
// compiled for its instruction set, and no copy may be shared between those files.
namespace {

// At the loaded level a corner rectangle narrower than this in either direction carries nothing.
constexpr float kLoadedLevelMinimumSide = 0.05f;

// The value beneath the corner of a corner rectangle with sides a and b at its loaded level.
inline float cornerValueAtLoadedLevel(float a, float b) {
  return a > kLoadedLevelMinimumSide && b > kLoadedLevelMinimumSide ? 0.25f : 0.0f;
}

// The influence value of the whole rectangle from the values beneath the corners of its four
// corner rectangles (i11 = a1 by b1, i12 = a1 by b2, ...), as the position case adds them;
// on floats or on lanes of them, the same sums in the same order.
template <class F>
__attribute__((always_inline)) inline F combineCornerValues(std::int32_t positionCase, const F& i11,
                                                            const F& i12, const F& i21,
                                                            const F& i22) {
  switch (positionCase) {
    case 1:
      return i11 + i12 - i21 - i22;
    case 2:
      return i11 + i21 - i12 - i22;
    case 3:
    case 7:
      return i11 - i12 - i21 + i22;
    case 4:
    case 6:
      return i21 + i12 - i11 - i22;
    case 5:
      return i12 + i22 - i11 - i21;
    case 8:
      return i21 + i22 - i11 - i12;
    default:  // case 9: the point lies over the rectangle
      return i11 + i12 + i21 + i22;
  }
}

}  // namespace
}  // namespace veldor
