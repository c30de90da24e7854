/*
 * Supplies the AVX-512 instantiation of the polygon and drawn-shape depth loops. Under GCC with
 * AVX512F, the lanes are eight doubles with the VectorLanes operations and a vector square root.
 * Both getters return the tables of those loops, or null in any other build.
 */
#include "stress/drawn_shape_kernels.h"
#include "stress/polygon_kernels.h"

#if defined(__GNUC__) && defined(__AVX512F__)

// GCC 12's AVX-512 intrinsics read a deliberately undefined vector, which -Wall reports.
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>

#include "stress/drawn_shape_lanes.h"
#include "stress/polygon_lanes.h"

namespace veldor {

namespace {

typedef double Doubles8 __attribute__((vector_size(64)));

struct Lanes : depth_lanes::VectorLanes {
  static constexpr std::int32_t kWidth = 8;
  using Doubles = Doubles8;
  // Square root of each lane, correctly rounded like the scalar one.
  static Doubles sqrt(Doubles v) { return _mm512_sqrt_pd(v); }
};

constexpr PolygonKernels kPolygonKernels{polygon_lanes::addPolygon<Lanes>};
// Entries follow DrawnShapeKernels' member order: strip, embankment, point load, line load.
constexpr DrawnShapeKernels kShapeKernels{
    drawn_shape_lanes::addStrip<Lanes>, drawn_shape_lanes::addEmbankment<Lanes>,
    drawn_shape_lanes::addPointLoad<Lanes>, drawn_shape_lanes::addLineLoad<Lanes>};

}  // namespace

const PolygonKernels* avx512PolygonKernels() { return &kPolygonKernels; }
const DrawnShapeKernels* avx512DrawnShapeKernels() { return &kShapeKernels; }

}  // namespace veldor

#else

// Null from either getter means this build holds no AVX-512 loops.
const veldor::PolygonKernels* veldor::avx512PolygonKernels() { return nullptr; }
const veldor::DrawnShapeKernels* veldor::avx512DrawnShapeKernels() { return nullptr; }

#endif
