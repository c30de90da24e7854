#pragma once

#include <cstddef>

namespace veldor::elementary {

// y[i] = log10(x[i]) for count floats, with exactly the bits of the scalar log10, two lanes at
// a time so that the evaluations overlap.
void log10Batch(const float* x, float* y, std::size_t count);

}  // namespace veldor::elementary
