/*
 * Supplies the polygon depth loop as two-lane SSE2 double vectors when building for x86 with SSE2,
 * and returns nullptr from the same accessor otherwise.
 */
#include "stress/polygon_kernels.h"

#if defined(__GNUC__) && defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))

#include <emmintrin.h>

#include "stress/polygon_lanes.h"

namespace veldor {

namespace {

typedef double Doubles2 __attribute__((vector_size(16)));

struct Lanes : depth_lanes::VectorLanes {
  static constexpr std::int32_t kWidth = 2;
  using Doubles = Doubles2;
  // Takes the square root of both lanes with one packed SSE2 instruction, each lane IEEE-rounded
  // like std::sqrt.
  static Doubles sqrt(Doubles v) { return _mm_sqrt_pd(v); }
};

constexpr PolygonKernels kKernels{polygon_lanes::addPolygon<Lanes>};

}  // namespace

const PolygonKernels* sse2PolygonKernels() { return &kKernels; }

}  // namespace veldor

#else

const veldor::PolygonKernels* veldor::sse2PolygonKernels() { return nullptr; }

#endif
