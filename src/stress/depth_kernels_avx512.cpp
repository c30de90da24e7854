#include "stress/depth_kernels.h"

#if defined(__GNUC__) && defined(__AVX512F__)

// GCC 12's AVX-512 intrinsics read a deliberately undefined vector, which -Wall reports.
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>

#include "stress/depth_lanes.h"

namespace veldor {

namespace {

typedef float Floats16 __attribute__((vector_size(64)));
typedef float Floats8 __attribute__((vector_size(32)));
typedef double Doubles8 __attribute__((vector_size(64)));

constexpr int kTowardZero = _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC;

struct VectorLanes {
  template <class W>
  static auto lane(const W& v, std::int32_t i) {
    return v[i];
  }
  template <class W, class S>
  static void setLane(W& v, std::int32_t i, S value) {
    v[i] = value;
  }
};

struct RectangleLanes : VectorLanes {
  static constexpr std::int32_t kWidth = 16;
  using Floats = Floats16;
  static Floats sqrt(Floats v) { return _mm512_sqrt_ps(v); }
  static Floats trunc(Floats v) { return _mm512_roundscale_ps(v, kTowardZero); }

  static constexpr std::int32_t kAtanWidth = 8;
  using AtanFloats = Floats8;
  using AtanDoubles = Doubles8;
  static AtanDoubles widen(AtanFloats v) { return __builtin_convertvector(v, AtanDoubles); }
  static AtanFloats narrow(AtanDoubles v) { return __builtin_convertvector(v, AtanFloats); }
  template <class Mask>
  static bool anyLane(Mask mask) {
    const __m512i bits = reinterpret_cast<__m512i>(mask);
    return _mm512_test_epi64_mask(bits, bits) != 0;
  }
};

struct CircleLanes : VectorLanes {
  static constexpr std::int32_t kWidth = 8;
  using Floats = Floats8;
  using Doubles = Doubles8;
  // The 14-bit estimate (relative error below 2^-14) and two Newton steps.
  static constexpr double kInverseSqrtError = depth_lanes::newtonError(0x1p-14, 2);
  static Doubles sqrt(Doubles v) { return _mm512_sqrt_pd(v); }
  static Floats trunc(Floats v) { return _mm256_round_ps(v, kTowardZero); }
  static Doubles toDoubles(Floats v) { return __builtin_convertvector(v, Doubles); }
  static Floats toFloats(Doubles v) { return __builtin_convertvector(v, Floats); }
  static Doubles inverseSqrt(Doubles x) {
    return depth_lanes::newtonSteps(x, Doubles(_mm512_rsqrt14_pd(x)), 2);
  }
};

constexpr DepthKernels kAvx512Kernels{
    depth_lanes::addRectangle<RectangleLanes>, depth_lanes::addCircle<CircleLanes>,
    depth_lanes::fastCircleValue<CircleLanes>, depth_lanes::arctangents<RectangleLanes>};

}  // namespace

const DepthKernels* avx512DepthKernels() { return &kAvx512Kernels; }

}  // namespace veldor

#else

const veldor::DepthKernels* veldor::avx512DepthKernels() { return nullptr; }

#endif
