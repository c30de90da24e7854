#include "elementary/elementary.h"
#include "elementary/round_to_float.h"

namespace veldor::elementary {

namespace {

// atan(x) in double-double, for the arguments whose double value lies too near a midpoint
// between two floats.
float preciseAtan(float x) {
  const double a = lanes::magnitude(static_cast<double>(x));
  dd::Pair<double> angle;
  if (a <= 1.0) {
    angle = kernels::atanOfUnitInterval(dd::Pair<double>{a, 0.0});
  } else {
    const dd::Pair<double> t = dd::divide(dd::Pair<double>{1.0, 0.0}, dd::Pair<double>{a, 0.0});
    angle = dd::subtract(kernels::detail::kHalfPiPair, kernels::atanOfUnitInterval(t));
  }
  return x < 0.0f ? -roundToFloat(angle) : roundToFloat(angle);
}

}  // namespace

float atan(float x) {
  const double approximation = kernels::atanOfFloat(static_cast<double>(x));
  if (!kernels::nearFloatMidpoint(approximation)) return static_cast<float>(approximation);
  return preciseAtan(x);
}

}  // namespace veldor::elementary
