#include <limits>

#include "elementary/elementary.h"

namespace veldor::elementary {

double sin(double x) {
  if (!kernels::sineInKernelDomain(x)) return std::numeric_limits<double>::quiet_NaN();
  return kernels::sineKernel(x);
}

}  // namespace veldor::elementary
