#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "elementary/elementary.h"

namespace veldor {

// The incomplete elliptic integrals E(phi, m) of the second kind and F(phi, m) of the first
// kind, m = k squared.
struct EllipticIntegralValues {
  double secondKind;  // E
  double firstKind;   // F
};

// The Weddle rule's factor 3/10, held as the single-precision 0.3 and widened.
inline constexpr double kWeddleFactor = static_cast<double>(0.3f);

// E(phi, m) and F(phi, m) by the composite Weddle rule over 12 intervals, in double
// precision. An ordinate of exactly 0 counts 1.0E35 in F in place of its infinite reciprocal;
// m * sin^2 above 1 gives a not-a-number.
EllipticIntegralValues EllipticIntegrals(double phi, double m);

// The complete integrals E(m) and K(m): EllipticIntegrals(pi/2, m), bit for bit, with the
// sines of the fixed abscissae evaluated once.
EllipticIntegralValues CompleteEllipticIntegrals(double m);

// sin^2 of the 13 abscissae i pi/24 of the complete integrals, as their quadrature uses them.
const std::array<double, 13>& CompleteSineSquares();

// Vertical stress over surface pressure beneath a uniformly loaded circle (Boussinesq), at a
// horizontal offset from its centre and a depth below the loaded level. Evaluated in double
// precision, returned rounded to single.
float CircleInfluence(float radius, float offset, float depth);
// The same value before its rounding to single precision.
double CircleInfluenceBeforeRounding(float radius, float offset, float depth);

// CircleInfluence takes an offset from the centre below kCircleAxisOffset as the axis, and a
// point within kCircleRimDistance of the rim as on it. The depth loops snap a depth within
// kCircleSnapDistance of the loaded level, and an offset as near the rim, to it.
inline constexpr double kCircleAxisOffset = 1e-6;
inline constexpr double kCircleRimDistance = 1e-6;
inline constexpr float kCircleSnapDistance = 1e-5f;

// A depth point less than this below a pile group's loaded level gets nothing from it.
inline constexpr float kBelowPileLevel = 1e-5f;

// The single-precision literals of the classical corner formula, not pi and 4 pi in full.
inline constexpr float kCornerPiLiteral = 3.141593f;
inline constexpr float kCornerFourPiLiteral = 12.56637f;
// Below this 2 m n a corner rectangle has no area.
inline constexpr float kCornerNoArea = 1e-7f;

// CornerInfluence where its single-precision products overflow, the sides thousands of
// millions of depths long (a settlement point very far from the load): the same formula in
// double precision, whose range holds every product of floats, rounded to single. A side
// over 1e30 depths (or infinite) counts as 1e30; a not-a-number gives a not-a-number.
float CornerInfluenceBeyondSingleRange(float m, float n);

// Whether CornerInfluence's numerator w (1 + s) or denominator (p + s) s overflowed (or is
// not a number): then the single-precision formula says nothing of the value.
template <class F>
inline auto CornerProductsOverflow(const F& numerator, const F& denominator) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  return (numerator > kLargest) | (denominator > kLargest) | (numerator != numerator) |
         (denominator != denominator);
}

// Newmark's influence value beneath the corner of a uniformly loaded rectangle whose sides,
// divided by the depth, are m and n. Single precision throughout where it holds the products;
// beyond, CornerInfluenceBeyondSingleRange. Defined here so that the four corner values of a
// rectangle's depth loop share their squares.
inline float CornerInfluence(float m, float n) {
  const float v = 2.0f * m * n;
  if (v < kCornerNoArea) return 0.0f;
  const float s = 1.0f + m * m + n * n;
  const float p = m * m * (n * n);
  const float w = v * std::sqrt(s);
  const float numerator = w * (1.0f + s);
  const float denominator = (p + s) * s;
  if (CornerProductsOverflow(numerator, denominator)) return CornerInfluenceBeyondSingleRange(m, n);
  // Beyond m^2 n^2 = m^2 + n^2 + 1 the angle lies in (pi/2, pi).
  float angle = elementary::atan(w / (s - p));
  if (angle < 0.0f) angle = angle + kCornerPiLiteral;
  return (numerator / denominator + angle) / kCornerFourPiLiteral;
}

// One over the area over which a pile group's load has spread (2:1) at the given depth, when
// the settlement point lies within that area; 0 otherwise. The mode names the level the load
// spreads from: 1 the pile top, 2 two thirds of the way down to the tip (rounded down to a
// multiple of 0.5), 3 the pile tip.
float SpreadFactor(std::int32_t mode, float pileTopDepth, float pileTipDepth, float yLength,
                   float xLength, float depth, float centreX, float centreY, float pointX,
                   float pointY);

// The level from which a pile group's load spreads and the least depth below it that the
// spread reaches: what SpreadFactor works out from the mode and the pile's top and tip, once
// per pile. An unknown mode spreads nowhere.
struct SpreadStart {
  bool spreads;
  float level;
  float leastDepthBelow;
};
SpreadStart SpreadStartOf(std::int32_t mode, float pileTopDepth, float pileTipDepth);

// SpreadFactor with the start already worked out; the same value bit for bit.
float SpreadFactorFrom(const SpreadStart& start, float yLength, float xLength, float depth,
                       float centreX, float centreY, float pointX, float pointY);

}  // namespace veldor
