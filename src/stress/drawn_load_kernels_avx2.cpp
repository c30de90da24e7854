/*
 * Supplies the AVX2 instantiation of the polygon and drawn-shape depth loops. Under GCC with AVX2,
 * the lanes are four doubles with the VectorLanes operations and a vector square root. The two
 * getters return tables of those loops; other builds return null from both.
 */
#include "stress/drawn_shape_kernels.h"
#include "stress/polygon_kernels.h"

#if defined(__GNUC__) && defined(__AVX2__)

#include <immintrin.h>

#include "stress/drawn_shape_lanes.h"
#include "stress/polygon_lanes.h"

namespace veldor {

namespace {

typedef double Doubles4 __attribute__((vector_size(32)));

struct Lanes : depth_lanes::VectorLanes {
  static constexpr std::int32_t kWidth = 4;
  using Doubles = Doubles4;
  // Square root of each lane, correctly rounded like the scalar one.
  static Doubles sqrt(Doubles v) { return _mm256_sqrt_pd(v); }
};

constexpr PolygonKernels kPolygonKernels{polygon_lanes::addPolygon<Lanes>};
// Entries follow DrawnShapeKernels' member order: strip, embankment, point load, line load.
constexpr DrawnShapeKernels kShapeKernels{
    drawn_shape_lanes::addStrip<Lanes>, drawn_shape_lanes::addEmbankment<Lanes>,
    drawn_shape_lanes::addPointLoad<Lanes>, drawn_shape_lanes::addLineLoad<Lanes>};

}  // namespace

const PolygonKernels* avx2PolygonKernels() { return &kPolygonKernels; }
const DrawnShapeKernels* avx2DrawnShapeKernels() { return &kShapeKernels; }

}  // namespace veldor

#else

// Null from either getter means this build holds no AVX2 loops.
const veldor::PolygonKernels* veldor::avx2PolygonKernels() { return nullptr; }
const veldor::DrawnShapeKernels* veldor::avx2DrawnShapeKernels() { return nullptr; }

#endif
