/*
 * Supplies the SSE2 instantiation of the depth loops on x86 under GCC. The rectangle lanes hold
 * four floats and run the arctangent in two doubles, and the circle lanes hold two floats widened
 * to two doubles. SSE2 has no rounding instruction, so truncate builds truncation from the 32-bit
 * conversion, and the circle lanes reuse it through a padded four-lane vector. sse2DepthKernels
 * returns the table that depth_lanes.h builds, or null in other builds.
 */
#include "stress/depth_kernels.h"

#if defined(__GNUC__) && defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))

#include <emmintrin.h>

#include "stress/depth_lanes.h"

namespace veldor {

namespace {

typedef float Floats4 __attribute__((vector_size(16)));
typedef float Floats2 __attribute__((vector_size(8)));
typedef double Doubles2 __attribute__((vector_size(16)));

// Truncation toward zero through the 32-bit conversion, keeping the sign of a zero; values
// of 2^23 and beyond are whole already, and infinities and not-a-numbers pass unchanged.
Floats4 truncate(Floats4 v) {
  // Only the sign bit is set, and it selects the sign or the magnitude.
  const __m128 sign = _mm_set1_ps(-0.0f);
  // The conversion truncates to an integer and back. OR-ing in the input's sign restores -0, so
  // -0.3 becomes 0.0f, then -0.0f.
  const Floats4 whole = _mm_or_ps(_mm_and_ps(sign, v), _mm_cvtepi32_ps(_mm_cvttps_epi32(v)));
  const Floats4 magnitude = _mm_andnot_ps(sign, v);
  // Magnitudes of 2^23 or more, infinities and not-a-numbers fail the comparison and keep v, where
  // the integer conversion would give its out-of-range value.
  return magnitude < 0x1p23f ? whole : v;
}

struct RectangleLanes : depth_lanes::VectorLanes, depth_lanes::UnfusedMultiplyAdds {
  static constexpr std::int32_t kWidth = 4;
  using Floats = Floats4;
  static Floats sqrt(Floats v) { return _mm_sqrt_ps(v); }
  static Floats trunc(Floats v) { return truncate(v); }

  static constexpr std::int32_t kAtanWidth = 2;
  using AtanDoubles = Doubles2;
  static AtanDoubles widen(Floats v, std::int32_t half) {
    // movehl brings the upper two floats into the low lanes before the conversion.
    return _mm_cvtps_pd(half == 0 ? __m128(v) : _mm_movehl_ps(v, v));
  }
  static Floats narrow(const AtanDoubles (&halves)[2]) {
    // movelh joins the two rounded halves, halves[0] low.
    return _mm_movelh_ps(_mm_cvtpd_ps(halves[0]), _mm_cvtpd_ps(halves[1]));
  }
  // The single-precision estimate: 1.5 x 2^-12 relative, and 2^-24 from the rounding to single.
  static AtanDoubles approximateReciprocal(AtanDoubles a) {
    // The estimate is formed in single precision, so the doubles are narrowed first.
    return _mm_cvtps_pd(_mm_rcp_ps(_mm_cvtpd_ps(a)));
  }
  static AtanDoubles minimum(AtanDoubles x, AtanDoubles y) { return _mm_min_pd(x, y); }
  template <class Bits>
  static AtanDoubles sixteenths(const double (&table)[16], Bits bits) {
    // SSE2 has no gather, so lookUp reads each lane's entry; bits & 15 keeps every index inside
    // the table.
    return elementary::lanes::lookUp<AtanDoubles>(table, bits & 15);
  }
  template <class Mask>
  static bool anyLane(Mask mask) {
    // movemask gathers the sign bit of each double lane, set in every true lane of a comparison
    // mask.
    return _mm_movemask_pd(reinterpret_cast<__m128d>(mask)) != 0;
  }
  template <class Mask>
  static bool anyFloatLane(Mask mask) {
    return _mm_movemask_ps(reinterpret_cast<__m128>(mask)) != 0;
  }
};

struct CircleLanes : depth_lanes::VectorLanes, depth_lanes::UnfusedMultiplyAdds {
  static constexpr std::int32_t kWidth = 2;
  using Floats = Floats2;
  using Doubles = Doubles2;
  // The single-precision estimate (relative error 1.5 x 2^-12, plus 2^-24 from rounding the
  // argument to single) and two Newton steps.
  static constexpr double kInverseSqrtError = depth_lanes::newtonError(1.5 * 0x1p-12 + 0x1p-24, 2);
  static Doubles sqrt(Doubles v) { return _mm_sqrt_pd(v); }
  static Floats trunc(Floats v) {
    // The two lanes are padded with zeros to reuse the four-lane truncation, and the pad lanes are
    // dropped.
    const Floats4 wide{v[0], v[1], 0.0f, 0.0f};
    const Floats4 whole = truncate(wide);
    return Floats{whole[0], whole[1]};
  }
  static Doubles toDoubles(Floats v) { return __builtin_convertvector(v, Doubles); }
  static Floats toFloats(Doubles v) { return __builtin_convertvector(v, Floats); }
  static Doubles inverseSqrt(Doubles x) {
    // A single-precision estimate on the narrowed argument, then two Newton steps in double.
    const Doubles estimate = _mm_cvtps_pd(_mm_rsqrt_ps(_mm_cvtpd_ps(x)));
    return depth_lanes::newtonSteps(x, estimate, 2);
  }
  // Built from inverseSqrt, within the bound that depth_lanes.h requires of a reciprocal.
  static Doubles reciprocal(Doubles x) { return depth_lanes::squaredInverseSqrt<CircleLanes>(x); }
};

}  // namespace

const DepthKernels* sse2DepthKernels() {
  return &depth_lanes::kDepthKernels<RectangleLanes, CircleLanes>;
}

}  // namespace veldor

#else

// Null tells the caller that this build holds no SSE2 loops.
const veldor::DepthKernels* veldor::sse2DepthKernels() { return nullptr; }

#endif
