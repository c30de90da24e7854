/*
 * Supplies the SSE2 instantiation of the polygon and drawn-shape depth loops on x86 under GCC. The
 * lanes are two doubles with the VectorLanes operations and a vector square root. Both getters
 * return those tables, or null in other builds.
 */
#include "stress/drawn_shape_kernels.h"
#include "stress/polygon_kernels.h"

#if defined(__GNUC__) && defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))

#include <emmintrin.h>

#include "stress/drawn_shape_lanes.h"
#include "stress/polygon_lanes.h"

namespace veldor {

namespace {

typedef double Doubles2 __attribute__((vector_size(16)));

struct Lanes : depth_lanes::VectorLanes {
  static constexpr std::int32_t kWidth = 2;
  using Doubles = Doubles2;
  // Square root of each lane, correctly rounded like the scalar one.
  static Doubles sqrt(Doubles v) { return _mm_sqrt_pd(v); }
};

constexpr PolygonKernels kPolygonKernels{polygon_lanes::addPolygon<Lanes>};
// Entries follow DrawnShapeKernels' member order: strip, embankment, point load, line load.
constexpr DrawnShapeKernels kShapeKernels{
    drawn_shape_lanes::addStrip<Lanes>, drawn_shape_lanes::addEmbankment<Lanes>,
    drawn_shape_lanes::addPointLoad<Lanes>, drawn_shape_lanes::addLineLoad<Lanes>};

}  // namespace

const PolygonKernels* sse2PolygonKernels() { return &kPolygonKernels; }
const DrawnShapeKernels* sse2DrawnShapeKernels() { return &kShapeKernels; }

}  // namespace veldor

#else

// Null from either getter means this build holds no SSE2 loops.
const veldor::PolygonKernels* veldor::sse2PolygonKernels() { return nullptr; }
const veldor::DrawnShapeKernels* veldor::sse2DrawnShapeKernels() { return nullptr; }

#endif
