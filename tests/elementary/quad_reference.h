#pragma once

#include <quadmath.h>

#include <cstdint>
#include <cstring>

// References in quadruple precision (113 bits, libquadmath), far finer than a double or a
// float step, for checking the engine's own elementary functions.
namespace veldor::testing {

__extension__ typedef __float128 Quad;

inline std::uint64_t bitsOfDouble(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Whether a value within relativeMargin of `exact` could round to another float than
// `exact` does: the float and the next float on either side are compared with the rounding
// of exact * (1 +- relativeMargin).
inline bool floatRoundingIsClear(Quad exact, Quad relativeMargin) {
  const Quad low = exact - exact * relativeMargin;
  const Quad high = exact + exact * relativeMargin;
  return static_cast<float>(low) == static_cast<float>(high);
}

inline bool doubleRoundingIsClear(Quad exact, Quad relativeMargin) {
  const Quad low = exact - exact * relativeMargin;
  const Quad high = exact + exact * relativeMargin;
  return static_cast<double>(low) == static_cast<double>(high);
}

// |value - exact| in units of the last place of the double nearest exact.
inline double ulpsFrom(double value, Quad exact) {
  const double nearest = static_cast<double>(exact);
  if (nearest == 0.0) return value == 0.0 ? 0.0 : 1e300;
  int exponent;
  frexpq(static_cast<Quad>(nearest), &exponent);
  const Quad ulp = ldexpq(1, exponent - 53 > -1074 ? exponent - 53 : -1074);
  return static_cast<double>(fabsq(static_cast<Quad>(value) - exact) / ulp);
}

}  // namespace veldor::testing
