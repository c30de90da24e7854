/*
 * Computes log10 for two floats at a time as a pair of doubles; a lane too near a float midpoint
 * goes to the scalar log10, so every result has its exact bits.
 */
#include "elementary/log10_batch.h"

#include "elementary/elementary.h"

namespace veldor::elementary {

namespace {
typedef double Doubles2 __attribute__((vector_size(16)));
}  // namespace

void log10Batch(const float* x, float* y, std::size_t count) {
  std::size_t i = 0;
  for (; i + 2 <= count; i += 2) {
    const Doubles2 wide = {static_cast<double>(x[i]), static_cast<double>(x[i + 1])};
    const Doubles2 value = kernels::log10OfFloat(wide);
    const auto nearMidpoint = kernels::nearFloatMidpoint(value);
    y[i] = nearMidpoint[0] ? log10(x[i]) : static_cast<float>(value[0]);
    y[i + 1] = nearMidpoint[1] ? log10(x[i + 1]) : static_cast<float>(value[1]);
  }
  // An odd count leaves one float, which the scalar log10 takes.
  if (i < count) y[i] = log10(x[i]);
}

}  // namespace veldor::elementary
