#include <algorithm>

#include "elementary/elementary.h"
#include "stress/influence_factors.h"

namespace veldor {

namespace {

// Beyond this ratio of side to depth a corner value no longer changes in single precision:
// it differs from its limit by about 1 / m.
constexpr double kUnboundedSide = 1e30;

}  // namespace

float CornerInfluenceBeyondSingleRange(float m, float n) {
  // std::min keeps a not-a-number: it compares the held side to the bound, not the reverse.
  const double mm = std::min<double>(m, kUnboundedSide);
  const double nn = std::min<double>(n, kUnboundedSide);
  const double v = 2.0 * mm * nn;
  const double s = 1.0 + mm * mm + nn * nn;
  const double p = mm * mm * (nn * nn);
  const double w = v * std::sqrt(s);
  double angle = elementary::atan2(w / (s - p), 1.0);
  if (angle < 0.0) angle = angle + static_cast<double>(kCornerPiLiteral);
  return static_cast<float>((w * (1.0 + s) / ((p + s) * s) + angle) /
                            static_cast<double>(kCornerFourPiLiteral));
}

}  // namespace veldor
