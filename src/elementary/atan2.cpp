#include <limits>

#include "elementary/elementary.h"

namespace veldor::elementary {

namespace {

double roundedAtan2(double y, double x) {
  const dd::Rounded<double> fast = kernels::atan2Fast(y, x);
  return fast.decided ? fast.value : kernels::atan2Precise(y, x);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

double copySign(double magnitude, double signSource) {
  return lanes::withSignOf(magnitude, signSource);
}

}  // namespace

double atan2(double y, double x) {
  if (y != y || x != x) return std::numeric_limits<double>::quiet_NaN();
  if (kernels::atan2InKernelDomain(y, x)) return roundedAtan2(y, x);
  const double ay = lanes::magnitude(y);
  const double ax = lanes::magnitude(x);
  if (ay == kInfinity || ax == kInfinity) {
    // The directions of the infinite cases are those of +-1 against +-0 or +-1.
    return atan2(copySign(ay == kInfinity ? 1.0 : 0.0, y),
                 copySign(ax == kInfinity ? 1.0 : 0.0, x));
  }
  if (ay == 0.0 && ax == 0.0) {
    return copySign(lanes::bitsOf(x) < 0 ? kernels::detail::kPiPair.hi : 0.0, y);
  }
  // Scaling both by a power of two leaves the angle as it is.
  const double scale = (ay > ax ? ay : ax) > 1.0 ? 0x1p-600 : 0x1p600;
  return roundedAtan2(y * scale, x * scale);
}

}  // namespace veldor::elementary
