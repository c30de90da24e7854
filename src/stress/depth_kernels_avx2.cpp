/*
 * Supplies the AVX2 instantiation of the depth loops. Under GCC with AVX2 enabled, the rectangle
 * lanes hold eight floats and run the arctangent in four doubles, and the circle lanes hold four
 * floats widened to four doubles. avx2DepthKernels returns the table that depth_lanes.h builds
 * from the two lane types; any other build returns null. Both types inherit UnfusedMultiplyAdds,
 * where the AVX-512 lanes define multiplyAdd with fused instructions.
 */
#include "stress/depth_kernels.h"

#if defined(__GNUC__) && defined(__AVX2__)

#include <immintrin.h>

#include "stress/depth_lanes.h"

namespace veldor {

namespace {

typedef float Floats8 __attribute__((vector_size(32)));
typedef float Floats4 __attribute__((vector_size(16)));
typedef double Doubles4 __attribute__((vector_size(32)));

// Truncation toward zero; _MM_FROUND_NO_EXC keeps the rounding from raising the inexact exception.
constexpr int kTowardZero = _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC;

struct RectangleLanes : depth_lanes::VectorLanes, depth_lanes::UnfusedMultiplyAdds {
  static constexpr std::int32_t kWidth = 8;
  using Floats = Floats8;
  static Floats sqrt(Floats v) { return _mm256_sqrt_ps(v); }
  static Floats trunc(Floats v) { return _mm256_round_ps(v, kTowardZero); }

  static constexpr std::int32_t kAtanWidth = 4;
  using AtanDoubles = Doubles4;
  // Half 0 converts lanes 0 to 3 to doubles and any other value converts lanes 4 to 7, so the
  // arctangent runs on two groups of four.
  static AtanDoubles widen(Floats v, std::int32_t half) {
    return _mm256_cvtps_pd(half == 0 ? _mm256_castps256_ps128(v) : _mm256_extractf128_ps(v, 1));
  }
  // Rounds each half back to single and joins them, halves[0] in the low four lanes.
  static Floats narrow(const AtanDoubles (&halves)[2]) {
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm256_cvtpd_ps(halves[0])),
                                _mm256_cvtpd_ps(halves[1]), 1);
  }
  // The single-precision estimate: 1.5 x 2^-12 relative, and 2^-24 from the rounding to single.
  static AtanDoubles approximateReciprocal(AtanDoubles a) {
    // _mm_rcp_ps works in single precision, so the doubles are narrowed first and the estimate is
    // widened back.
    return _mm256_cvtps_pd(_mm_rcp_ps(_mm256_cvtpd_ps(a)));
  }
  static AtanDoubles minimum(AtanDoubles x, AtanDoubles y) { return _mm256_min_pd(x, y); }
  template <class Bits>
  static AtanDoubles sixteenths(const double (&table)[16], Bits bits) {
    // The gather indexes the 16-entry table with each lane's low four bits, scaled by 8 bytes; the
    // mask keeps every index inside the table.
    return _mm256_i64gather_pd(table, reinterpret_cast<__m256i>(bits & 15), 8);
  }
  template <class Mask>
  static bool anyLane(Mask mask) {
    // movemask gathers each double lane's sign bit, which a comparison mask sets in every true
    // lane.
    return _mm256_movemask_pd(reinterpret_cast<__m256d>(mask)) != 0;
  }
  template <class Mask>
  static bool anyFloatLane(Mask mask) {
    return _mm256_movemask_ps(reinterpret_cast<__m256>(mask)) != 0;
  }
};

struct CircleLanes : depth_lanes::VectorLanes, depth_lanes::UnfusedMultiplyAdds {
  static constexpr std::int32_t kWidth = 4;
  using Floats = Floats4;
  using Doubles = Doubles4;
  // The single-precision estimate (relative error 1.5 x 2^-12, plus 2^-24 from rounding the
  // argument to single) and two Newton steps.
  static constexpr double kInverseSqrtError = depth_lanes::newtonError(1.5 * 0x1p-12 + 0x1p-24, 2);
  static Doubles sqrt(Doubles v) { return _mm256_sqrt_pd(v); }
  // The circle's four floats fit 128 bits, so truncation uses the SSE4.1 rounding.
  static Floats trunc(Floats v) { return _mm_round_ps(v, kTowardZero); }
  static Doubles toDoubles(Floats v) { return __builtin_convertvector(v, Doubles); }
  static Floats toFloats(Doubles v) { return __builtin_convertvector(v, Floats); }
  static Doubles inverseSqrt(Doubles x) {
    // The estimate comes from single precision on the narrowed argument; two Newton steps in
    // double bring it within kInverseSqrtError.
    const Doubles estimate = _mm256_cvtps_pd(_mm_rsqrt_ps(_mm256_cvtpd_ps(x)));
    return depth_lanes::newtonSteps(x, estimate, 2);
  }
  // Built from inverseSqrt by squaredInverseSqrt, and it must stay within 2.01 kInverseSqrtError +
  // u, as depth_lanes.h requires of a reciprocal.
  static Doubles reciprocal(Doubles x) { return depth_lanes::squaredInverseSqrt<CircleLanes>(x); }
};

}  // namespace

// Every call returns the address of the same constant table, instantiated in this file.
const DepthKernels* avx2DepthKernels() {
  return &depth_lanes::kDepthKernels<RectangleLanes, CircleLanes>;
}

}  // namespace veldor

#else

// Null tells the caller that this build holds no AVX2 loops.
const veldor::DepthKernels* veldor::avx2DepthKernels() { return nullptr; }

#endif
