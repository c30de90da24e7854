/*
 * When AVX2 is enabled at compile time, instantiates the shared lane loops on four-double GCC
 * vectors with the AVX square root. Otherwise the table is null and drawnShapeKernelsFor falls
 * back.
 */
#include "stress/drawn_shape_kernels.h"

#if defined(__GNUC__) && defined(__AVX2__)

#include <immintrin.h>

#include "stress/drawn_shape_lanes.h"

namespace veldor {

namespace {

typedef double Doubles4 __attribute__((vector_size(32)));

struct Lanes : depth_lanes::VectorLanes {
  static constexpr std::int32_t kWidth = 4;
  using Doubles = Doubles4;
  static Doubles sqrt(Doubles v) { return _mm256_sqrt_pd(v); }
};

// The field order follows DrawnShapeKernels: strip, embankment, point, line.
constexpr DrawnShapeKernels kKernels{
    drawn_shape_lanes::addStrip<Lanes>, drawn_shape_lanes::addEmbankment<Lanes>,
    drawn_shape_lanes::addPointLoad<Lanes>, drawn_shape_lanes::addLineLoad<Lanes>};

}  // namespace

const DrawnShapeKernels* avx2DrawnShapeKernels() { return &kKernels; }

}  // namespace veldor

#else

const veldor::DrawnShapeKernels* veldor::avx2DrawnShapeKernels() { return nullptr; }

#endif
