#include <cmath>

#include "stress/influence_factors.h"

namespace veldor {

namespace {

constexpr float kBelowSpreadLevel = 1e-5f;
constexpr float kAtReferenceLevel = -1e-9f;

// Two thirds of the way from the pile top to the tip, rounded down to a multiple of 0.5.
float twoThirdsReferenceLevel(float pileTopDepth, float pileTipDepth) {
  const float length = pileTipDepth - pileTopDepth;
  const float twoThirds = pileTopDepth + (length + length) / 3.0f;
  const float whole = std::trunc(twoThirds);
  return twoThirds - whole >= 0.5f ? whole + 0.5f : whole;
}

}  // namespace

SpreadStart SpreadStartOf(std::int32_t mode, float pileTopDepth, float pileTipDepth) {
  switch (mode) {
    case 1:
      return {true, pileTopDepth, kBelowSpreadLevel};
    case 2:
      return {true, twoThirdsReferenceLevel(pileTopDepth, pileTipDepth), kAtReferenceLevel};
    case 3:
      return {true, pileTipDepth, kBelowSpreadLevel};
    default:
      // The input reader stops a run with piles on any other mode, so no run gets here.
      return {false, 0.0f, 0.0f};
  }
}

float SpreadFactorFrom(const SpreadStart& start, float yLength, float xLength, float depth,
                       float centreX, float centreY, float pointX, float pointY) {
  if (!start.spreads) return 0.0f;
  const float z = depth - start.level;
  if (z < start.leastDepthBelow) return 0.0f;
  const float spreadX = z + xLength;
  const float spreadY = z + yLength;
  const bool underSpread = centreX + 0.5f * spreadX >= pointX &&
                           pointX >= centreX - 0.5f * spreadX &&
                           centreY + 0.5f * spreadY >= pointY && pointY >= centreY - 0.5f * spreadY;
  return underSpread ? 1.0f / (spreadY * spreadX) : 0.0f;
}

float SpreadFactor(std::int32_t mode, float pileTopDepth, float pileTipDepth, float yLength,
                   float xLength, float depth, float centreX, float centreY, float pointX,
                   float pointY) {
  return SpreadFactorFrom(SpreadStartOf(mode, pileTopDepth, pileTipDepth), yLength, xLength, depth,
                          centreX, centreY, pointX, pointY);
}

}  // namespace veldor
