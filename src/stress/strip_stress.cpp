#include "stress/strip_stress.h"

#include <cmath>
#include <numbers>

#include "elementary/elementary.h"

namespace veldor {

namespace {

// sin(2a) / 2 = u z / (u^2 + z^2) for the angle a = atan2(u, z) from the vertical, divided
// through by the larger square so that neither square under- nor overflows; 0 at the surface.
double halfSineOfTwiceAngle(double u, double z) {
  if (z == 0.0) return 0.0;
  if (std::fabs(u) <= z) {
    const double ratio = u / z;
    return ratio / (1.0 + ratio * ratio);
  }
  const double ratio = z / u;
  return ratio / (1.0 + ratio * ratio);
}

}  // namespace

double uniformStripVerticalStress(double offset, double width, double depth) {
  const double halfWidth = width / 2.0;
  const double farEdge = offset + halfWidth;
  const double nearEdge = offset - halfWidth;
  // At depth 0 the angles are +-pi/2, or 0 on an edge (atan2(0, -0) would be pi: hence +0),
  // and the sines vanish.
  const double z = depth == 0.0 ? 0.0 : depth;
  const double subtended = elementary::atan2(farEdge, z) - elementary::atan2(nearEdge, z);
  const double sines = halfSineOfTwiceAngle(farEdge, z) - halfSineOfTwiceAngle(nearEdge, z);
  return (subtended + sines) / std::numbers::pi;
}

double linearStripVerticalStress(double offset, double width, double depth) {
  if (width == 0.0) return 0.0;
  // In widths: the full edge is at 1. The angle the strip subtends is taken in one arctangent
  // (the tangent of the difference of the edges' angles) rather than as that difference, whose
  // rounding the factor x would magnify far from a narrow strip.
  const double x = offset / width;
  const double z = depth / width;
  if (z == 0.0) {
    if (x > 0.0 && x < 1.0) return x;
    return x == 1.0 ? 0.5 : 0.0;
  }
  const double subtended = elementary::atan2(z, z * z + x * (x - 1.0));
  return (x * subtended - halfSineOfTwiceAngle(x - 1.0, z)) / std::numbers::pi;
}

EmbankmentSection embankmentSectionOfSlopes(double crestWidth, double leftHorizontalPerVertical,
                                            double rightHorizontalPerVertical, double height) {
  return {crestWidth, leftHorizontalPerVertical * height, rightHorizontalPerVertical * height};
}

double embankmentVerticalStress(const EmbankmentSection& section, double offset, double depth) {
  const double halfCrest = section.crestWidth / 2.0;
  // Each slope's pressure rises from its toe toward the crest. The distance from the crest's
  // edge comes first, exactly 0 at the edge, so that a point there lands on the slope's full
  // edge exactly.
  const double fromLeftToe = (offset + halfCrest) + section.leftToeWidth;
  const double fromRightToe = (halfCrest - offset) + section.rightToeWidth;
  return uniformStripVerticalStress(offset, section.crestWidth, depth) +
         linearStripVerticalStress(fromLeftToe, section.leftToeWidth, depth) +
         linearStripVerticalStress(fromRightToe, section.rightToeWidth, depth);
}

}  // namespace veldor
