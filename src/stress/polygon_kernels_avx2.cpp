/*
 * Supplies the AVX2 polygon depth loop: the lane template instantiated with four-double GCC
 * vectors. Without AVX2 in the build, the accessor returns null.
 */
#include "stress/polygon_kernels.h"

#if defined(__GNUC__) && defined(__AVX2__)

#include <immintrin.h>

#include "stress/polygon_lanes.h"

namespace veldor {

namespace {

typedef double Doubles4 __attribute__((vector_size(32)));

struct Lanes : depth_lanes::VectorLanes {
  static constexpr std::int32_t kWidth = 4;
  using Doubles = Doubles4;
  // The AVX instruction is the correctly rounded IEEE square root, so each lane matches std::sqrt
  // bit for bit.
  static Doubles sqrt(Doubles v) { return _mm256_sqrt_pd(v); }
};

constexpr PolygonKernels kKernels{polygon_lanes::addPolygon<Lanes>};

}  // namespace

const PolygonKernels* avx2PolygonKernels() { return &kKernels; }

}  // namespace veldor

#else

const veldor::PolygonKernels* veldor::avx2PolygonKernels() { return nullptr; }

#endif
