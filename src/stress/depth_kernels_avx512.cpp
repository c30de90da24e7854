/*
 * Supplies the AVX-512 instantiation of the depth loops. Under GCC with AVX512F, the rectangle
 * lanes hold sixteen floats and run the arctangent in eight doubles, and the circle lanes hold
 * eight floats widened to eight doubles. avx512DepthKernels returns the table built by
 * depth_lanes.h, or null in any other build. Both lane types define multiplyAdd with fused
 * instructions. The circle lanes refine the 14-bit double estimates with one series step in place
 * of Newton steps, each step bounded by its own error constant.
 */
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

// Truncation toward zero, without raising the inexact exception.
constexpr int kTowardZero = _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC;

struct RectangleLanes : depth_lanes::VectorLanes {
  static constexpr std::int32_t kWidth = 16;
  using Floats = Floats16;
  static Floats sqrt(Floats v) { return _mm512_sqrt_ps(v); }
  static Floats trunc(Floats v) { return _mm512_roundscale_ps(v, kTowardZero); }

  static constexpr std::int32_t kAtanWidth = 8;
  using AtanDoubles = Doubles8;
  // Half 0 takes the low eight floats. The upper eight are reached by viewing the vector as
  // doubles and extracting its upper 256 bits.
  static AtanDoubles widen(Floats v, std::int32_t half) {
    const __m256 part = half == 0
                            ? _mm512_castps512_ps256(v)
                            : _mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(v), 1));
    return _mm512_cvtps_pd(part);
  }
  // Each half is rounded to eight floats and inserted through a double view, halves[0] in the low
  // 256 bits.
  static Floats narrow(const AtanDoubles (&halves)[2]) {
    const __m512d low = _mm512_castps_pd(_mm512_castps256_ps512(_mm512_cvtpd_ps(halves[0])));
    return _mm512_castpd_ps(
        _mm512_insertf64x4(low, _mm256_castps_pd(_mm512_cvtpd_ps(halves[1])), 1));
  }
  // rcp14 works on the doubles directly, so no narrowing to single is needed; its relative error
  // is below 2^-14.
  static AtanDoubles approximateReciprocal(AtanDoubles a) { return _mm512_rcp14_pd(a); }
  static AtanDoubles minimum(AtanDoubles x, AtanDoubles y) { return _mm512_min_pd(x, y); }
  // Fused: x y + z with a single rounding. The fnmadd below gives z - x y the same way.
  static AtanDoubles multiplyAdd(AtanDoubles x, AtanDoubles y, AtanDoubles z) {
    return _mm512_fmadd_pd(x, y, z);
  }
  static AtanDoubles negatedMultiplyAdd(AtanDoubles x, AtanDoubles y, AtanDoubles z) {
    return _mm512_fnmadd_pd(x, y, z);
  }
  // The two-table permutation reads only the low four bits of each index.
  template <class Bits>
  static AtanDoubles sixteenths(const double (&table)[16], Bits bits) {
    // The sixteen entries are loaded as two registers of eight, and the index bits choose the
    // register and the entry. No mask of the bits is applied here, unlike the other lane types.
    return _mm512_permutex2var_pd(_mm512_loadu_pd(table), reinterpret_cast<__m512i>(bits),
                                  _mm512_loadu_pd(table + 8));
  }
  template <class Mask>
  static bool anyLane(Mask mask) {
    const __m512i bits = reinterpret_cast<__m512i>(mask);
    // test_epi64 sets a mask bit for each lane holding any set bit, which is every true lane of a
    // comparison mask.
    return _mm512_test_epi64_mask(bits, bits) != 0;
  }
  template <class Mask>
  static bool anyFloatLane(Mask mask) {
    const __m512i bits = reinterpret_cast<__m512i>(mask);
    // The same test on 32-bit lanes, for masks of Floats.
    return _mm512_test_epi32_mask(bits, bits) != 0;
  }
};

struct CircleLanes : depth_lanes::VectorLanes {
  static constexpr std::int32_t kWidth = 8;
  using Floats = Floats8;
  using Doubles = Doubles8;
  // The 14-bit estimate (relative error below 2^-14) and one step of the binomial series.
  static constexpr double kInverseSqrtError = depth_lanes::seriesError(0x1p-14);
  static Doubles sqrt(Doubles v) { return _mm512_sqrt_pd(v); }
  // The eight circle floats fill 256 bits, so the AVX rounding serves.
  static Floats trunc(Floats v) { return _mm256_round_ps(v, kTowardZero); }
  static Doubles toDoubles(Floats v) { return __builtin_convertvector(v, Doubles); }
  static Floats toFloats(Doubles v) { return __builtin_convertvector(v, Floats); }
  // The fused multiply-add that depth_lanes.h allows on the circle doubles.
  static Doubles multiplyAdd(Doubles a, Doubles b, Doubles c) { return _mm512_fmadd_pd(a, b, c); }
  static Doubles inverseSqrt(Doubles x) {
    // rsqrt14 estimates in double, so the argument is not narrowed to single; seriesStep refines
    // the estimate once.
    return depth_lanes::seriesStep<CircleLanes>(x, _mm512_rsqrt14_pd(x));
  }
  // The 14-bit reciprocal estimate and one step of its series, within the error counted for
  // a reciprocal.
  static constexpr double kReciprocalError = depth_lanes::reciprocalStepError(0x1p-14);
  // The build fails unless the reciprocal stays within the bound that depth_lanes.h requires of
  // every lane type.
  static_assert(kReciprocalError <= 2.01 * kInverseSqrtError + depth_lanes::kUnit);
  static Doubles reciprocal(Doubles x) {
    // The 14-bit estimate followed by one reciprocalStep.
    return depth_lanes::reciprocalStep<CircleLanes>(x, _mm512_rcp14_pd(x));
  }
};

}  // namespace

// Returns the address of the one constant table instantiated in this file.
const DepthKernels* avx512DepthKernels() {
  return &depth_lanes::kDepthKernels<RectangleLanes, CircleLanes>;
}

}  // namespace veldor

#else

// Null tells the caller that this build holds no AVX-512 loops.
const veldor::DepthKernels* veldor::avx512DepthKernels() { return nullptr; }

#endif
