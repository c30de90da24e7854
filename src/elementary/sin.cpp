/*
 * Double sine: NaN when |x| exceeds 2^19, otherwise the fast kernel, or the precise one where the
 * fast one cannot decide the rounding.
 */
#include <limits>

#include "elementary/elementary.h"

namespace veldor::elementary {

double sin(double x) {
  if (!kernels::sineInKernelDomain(x)) return std::numeric_limits<double>::quiet_NaN();
  const dd::Rounded<double> fast = kernels::sineFast(x);
  return fast.decided ? fast.value : kernels::sinePrecise(x);
}

}  // namespace veldor::elementary
