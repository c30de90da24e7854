#pragma once

// The depth loop of a circle, lane by lane: a fast quadrature of CircleInfluence with a
// proven bound B of its error, and the exact scalar kernel where B cannot settle the
// truncated value. The fast path forms the shared quantities (rho1, rho2, k'^2, k^2) and the
// arguments of the complete ordinates with the very same IEEE operations as CircleInfluence,
// no fused ones, so they are the same bits in both paths; where it departs, and why the
// fast value is within B of the exact one, is set out in docs/vector_kernels.md, "Circles".
// The fast value is used only where trunc(100000 x float(I -+ B)) agree: those steps never
// decrease, so the exact value, lying between, truncates to the same integer.

#include <cstddef>
#include <cstdint>

#include "stress/arctangent_lanes.h"
#include "stress/depth_kernels.h"
#include "stress/influence_factors.h"
#include "stress/lane_basics.h"
#include "stress/reciprocal_steps.h"

namespace veldor::depth_lanes {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kInversePi = 1.0 / kPi;
// The engine's atan2 and sin lie within this of the true values: eight units in the last
// place, a wide margin over their rare misroundings.
constexpr double kLibraryError = 0x1p-50;
// The error of the Taylor polynomials of the turn by h = amplitude / 12 <= pi/24.
constexpr double kPolynomialError = 8.0 * kUnit;
// The smallest argument of an ordinate for which the bound is formed.
constexpr double kSmallestArgument = 1e-30;

// A polynomial sum_j c_j y^j by Horner's rule.
template <class L, std::size_t N>
typename L::Doubles polynomial(const typename L::Doubles& y, const double (&c)[N]) {
  using D = typename L::Doubles;
  D sum = splat<D>(c[N - 1]);
#pragma GCC unroll 32
  for (std::size_t k = 2; k <= N; ++k) sum = L::multiplyAdd(y, sum, splat<D>(c[N - k]));
  return sum;
}

// The Taylor coefficients of atan(t) / t = sum_j (-1)^j t^2j / (2j + 1), to t^40, split
// into the even j (all positive) and the odd j (all negative), each a polynomial in t^4.
constexpr std::size_t kArctangentHalfTerms = 11;
struct ArctangentCoefficients {
  double even[kArctangentHalfTerms];
  double odd[kArctangentHalfTerms - 1];
  constexpr ArctangentCoefficients() : even(), odd() {
    for (std::size_t k = 0; k < kArctangentHalfTerms; ++k) {
      even[k] = 1.0 / static_cast<double>(4 * k + 1);
      if (k + 1 < kArctangentHalfTerms) odd[k] = -1.0 / static_cast<double>(4 * k + 3);
    }
  }
};
constexpr ArctangentCoefficients kArctangentCoefficients;

// atan(t) by its Taylor series to t^41 as E(t^4) + t^2 O(t^4): two chains of half the length.
template <class L>
typename L::Doubles arctangentSeries(const typename L::Doubles& t) {
  using D = typename L::Doubles;
  const D t2 = t * t;
  const D t4 = t2 * t2;
  const D even = polynomial<L>(t4, kArctangentCoefficients.even);
  const D odd = polynomial<L>(t4, kArctangentCoefficients.odd);
  return t * L::multiplyAdd(t2, odd, even);
}

// The Weddle weights 1, 5, 1, 6, 1, 5, 2, 5, 1, 6, 1, 5, 1 of the ordinates 0 to 12 (two
// panels of six intervals, the shared ordinate counted twice) as the groups of weight 1, 5, 6
// and 2.
constexpr int kWeddleGroups[13] = {0, 1, 0, 2, 0, 1, 3, 1, 0, 2, 0, 1, 0};

// The ordinates sqrt(x) and their reciprocals, summed by weight; the ordinate at 0 is 1.
template <class L>
struct WeddleSums {
  using D = typename L::Doubles;
  D roots[4] = {splat<D>(1.0), D{}, D{}, D{}};
  D reciprocals[4] = {splat<D>(1.0), D{}, D{}, D{}};

  void add(int i, const D& x, const D& reciprocal) {
    roots[kWeddleGroups[i]] = L::multiplyAdd(x, reciprocal, roots[kWeddleGroups[i]]);
    reciprocals[kWeddleGroups[i]] += reciprocal;
  }
  static D weighted(const D (&sums)[4]) {
    return L::multiplyAdd(
        splat<D>(5.0), sums[1],
        L::multiplyAdd(splat<D>(6.0), sums[2], L::multiplyAdd(splat<D>(2.0), sums[3], sums[0])));
  }
  D rootSum() const { return weighted(roots); }
  D reciprocalSum() const { return weighted(reciprocals); }
};

// The sine and cosine of an angle, both scaled by a common factor.
template <class L>
struct Turn {
  typename L::Doubles sine;
  typename L::Doubles cosine;
};

// The turn v followed by the unit turn by: the rotation of the vector v.
template <class L>
Turn<L> rotate(const Turn<L>& v, const Turn<L>& by) {
  return {L::multiplyAdd(v.sine, by.cosine, v.cosine * by.sine),
          L::multiplyAdd(-v.sine, by.sine, v.cosine * by.cosine)};
}

template <class L>
typename L::Doubles sineOfRotation(const Turn<L>& v, const Turn<L>& by) {
  return L::multiplyAdd(v.sine, by.cosine, v.cosine * by.sine);
}

// scale x sin(i h) for i = 1 to 12 from the unit turn by h: the turns by 2h, 3h and 4h, the
// scaled turns by 4h and 8h, and each sine one rotation or scaling from these. The sine of
// i h is reached in at most i rotations and scalings, and no chain of them is longer than
// five, where twelve rotations one after the other would each wait on the one before.
template <class L>
struct ScaledSines {
  typename L::Doubles values[13];
};

template <class L>
__attribute__((always_inline)) inline ScaledSines<L> scaledSines(const typename L::Doubles& scale,
                                                                 const Turn<L>& turn1) {
  const Turn<L> turn2 = rotate(turn1, turn1);
  const Turn<L> turn3 = rotate(turn2, turn1);
  const Turn<L> turn4 = rotate(turn2, turn2);
  const Turn<L> scaled4{scale * turn4.sine, scale * turn4.cosine};
  const Turn<L> scaled8 = rotate(scaled4, turn4);
  ScaledSines<L> sines;
  sines.values[0] = typename L::Doubles{};
  sines.values[1] = scale * turn1.sine;
  sines.values[2] = scale * turn2.sine;
  sines.values[3] = scale * turn3.sine;
  sines.values[4] = scaled4.sine;
  sines.values[5] = sineOfRotation(scaled4, turn1);
  sines.values[6] = sineOfRotation(scaled4, turn2);
  sines.values[7] = sineOfRotation(scaled4, turn3);
  sines.values[8] = scaled8.sine;
  sines.values[9] = sineOfRotation(scaled8, turn1);
  sines.values[10] = sineOfRotation(scaled8, turn2);
  sines.values[11] = sineOfRotation(scaled8, turn3);
  sines.values[12] = sineOfRotation(scaled8, turn4);
  return sines;
}

template <class L>
struct FastCircleValue {
  typename L::Doubles influence;  // not-a-number where no bound could be formed
  typename L::Doubles bound;
};

template <class L>
__attribute__((always_inline)) inline FastCircleValue<L> fastCircleInfluence(
    double R, double r, const typename L::Doubles& z, const double* completeSineSquares) {
  using D = typename L::Doubles;
  constexpr double u = kUnit;
  constexpr double relativeRoot = (L::kInverseSqrtError + 40.0 * u) * 1.02;
  const D one = splat<D>(1.0);

  const double d = R - r;
  const D rho1 = d != 0.0 ? L::sqrt(d * d + z * z) : z;
  const double far = R + r;
  const D rho2 = L::sqrt(far * far + z * z);
  const D ratio = rho1 / rho2;
  const D kp2 = ratio * ratio;
  const D k2 = 1.0 - kp2;

  // Amplitude: exactly pi/2 where the exact code takes it so. Its long chain of dependent
  // operations comes first, for the processor to fill its gaps with the complete integrals.
  const D sine = z / rho1;
  const D cosine = L::sqrt(1.0 - sine * sine);
  const D t1 = sine * L::reciprocal(1.0 + cosine);
  const D q1 = L::multiplyAdd(t1, t1, one);
  const D t2 = t1 * L::reciprocal(L::multiplyAdd(q1, L::inverseSqrt(q1), one));
  const auto onAxisPlane = z == rho1;
  const D mismatch = sine * sine + cosine * cosine - 1.0;
  const D eta =
      L::multiplyAdd(splat<D>(0.5), mismatch < 0.0 ? -mismatch : mismatch, splat<D>(4.0 * u));
  const D amplitude = onAxisPlane ? splat<D>(kHalfPi) : 4.0 * arctangentSeries<L>(t2);
  const D amplitudeError =
      onAxisPlane
          ? D{}
          : L::multiplyAdd(splat<D>(1.1), eta, splat<D>(64.0 * u + 13.0 * L::kInverseSqrtError));

  // Complete integrals: the arguments decrease, the last is the smallest.
  WeddleSums<L> complete;
  D smallest = one;
#pragma GCC unroll 12
  for (int i = 1; i <= 12; ++i) {
    const D x = 1.0 - k2 * completeSineSquares[i];
    complete.add(i, x, L::inverseSqrt(x));
    smallest = x;
  }
  constexpr double completeFactor = kHalfPi / 12 * kWeddleFactor;
  const D E = completeFactor * complete.rootSum();
  const D K = completeFactor * complete.reciprocalSum();

  // Incomplete integrals over 12 steps of h = amplitude / 12.
  const D h = amplitude * (1.0 / 12.0);
  const D hh = h * h;
  const D stepSine = h * polynomial<L>(hh, {1.0, -1.0 / 6, 1.0 / 120, -1.0 / 5040, 1.0 / 362880});
  const D stepCosine =
      polynomial<L>(hh, {1.0, -0.5, 1.0 / 24, -1.0 / 720, 1.0 / 40320, -1.0 / 3628800});
  const ScaledSines<L> scaled = scaledSines<L>(ratio, {stepSine, stepCosine});
  const D(&sines)[13] = scaled.values;  // k' sin(i h)
  WeddleSums<L> incomplete;
  D lastReciprocal = one;
#pragma GCC unroll 12
  for (int i = 1; i <= 12; ++i) {
    const D x = L::multiplyAdd(-sines[i], sines[i], one);
    lastReciprocal = L::inverseSqrt(x);
    incomplete.add(i, x, lastReciprocal);
  }
  const D factor = h * kWeddleFactor;
  const D sumY1 = incomplete.rootSum();
  const D sumR1 = incomplete.reciprocalSum();
  const D E1 = factor * sumY1;
  const D F1 = factor * sumR1;

  const D numerator = E1 * K - (K - E) * F1;
  const D lambda = numerator * kInversePi;
  const D area = d < 0.0 ? lambda : (d > 0.0 ? 1.0 - lambda : splat<D>(0.5));
  const D pressureTerm = z * (z * z - R * R + r * r) * E * L::reciprocal(rho2 * rho1 * rho1 * kPi);
  const D influence = area - pressureTerm;

  // The bound, step by step as docs/vector_kernels.md derives it (each a * b + c may be
  // fused: the doubling at the end covers the roundings of the bound itself).
  const auto multiplyAdd = [](const D& a, const D& b, const D& c) {
    return L::multiplyAdd(a, b, c);
  };
  const D sigmaF = amplitudeError + (12.1 * (1.415 * kPolynomialError + 8.0 * u) + 12.0 * u);
  const D X =
      multiplyAdd(splat<D>(2.0), sigmaF, splat<D>(2.0 * (2.0 * kLibraryError + 4.0 * u) + 8.0 * u));
  const D largestReciprocal = 1.01 * lastReciprocal;
  const D dE = relativeRoot * E;
  const D dK = relativeRoot * K;
  const D dSumY1 = multiplyAdd(splat<D>(relativeRoot), sumY1, 1.01 * X * sumR1);
  const D dSumR1 =
      multiplyAdd(1.02 * X * largestReciprocal, largestReciprocal, splat<D>(relativeRoot)) * sumR1;
  const D dFactor = multiplyAdd(splat<D>(0.025), amplitudeError, splat<D>(0.025 * kLibraryError)) +
                    4.0 * u * factor;
  const D dE1 =
      multiplyAdd(splat<D>(1.01), multiplyAdd(dFactor, sumY1, factor * dSumY1), 2.1 * u * E1);
  const D dF1 =
      multiplyAdd(splat<D>(1.01), multiplyAdd(dFactor, sumR1, factor * dSumR1), 2.1 * u * F1);
  const D difference = K - E;
  const D dDifference = multiplyAdd(splat<D>(2.1 * u), difference, dK + dE);
  const D absNumerator = numerator < 0.0 ? -numerator : numerator;
  const D roundings = 2.1 * u * (E1 * K + difference * F1 + absNumerator);
  const D dNumerator = multiplyAdd(
      dE1, K + dK,
      multiplyAdd(E1, dK,
                  multiplyAdd(dDifference, F1 + dF1, multiplyAdd(difference, dF1, roundings))));
  const D absLambda = lambda < 0.0 ? -lambda : lambda;
  const D absArea = area < 0.0 ? -area : area;
  const D absPressure = pressureTerm < 0.0 ? -pressureTerm : pressureTerm;
  const D dArea = multiplyAdd(splat<D>(1.01 * kInversePi), dNumerator,
                              multiplyAdd(splat<D>(4.2 * u), absLambda, 2.1 * u * absArea));
  const D dPressure =
      absPressure * (1.01 * (relativeRoot + 2.01 * L::kInverseSqrtError + 16.0 * u));
  const D bound = 2.0 * multiplyAdd(splat<D>(2.1 * u), absArea + absPressure, dArea + dPressure);

  const auto usable = (smallest >= kSmallestArgument) &
                      (X * lastReciprocal * lastReciprocal <= 0.008) & (rho1 >= kCircleRimDistance);
  constexpr double notANumber = __builtin_nan("");
  return {usable ? influence : notANumber - D{}, bound};
}

template <class L>
void fastCircleValue(float radius, float offset, float depth, const double* completeSineSquares,
                     double& value, double& bound) {
  using D = typename L::Doubles;
  const D z = static_cast<double>(depth) - D{};
  const FastCircleValue<L> fast = fastCircleInfluence<L>(radius, offset, z, completeSineSquares);
  value = L::lane(fast.influence, 0);
  bound = L::lane(fast.bound, 0);
}

template <class L>
std::int32_t addCircle(const CircleBeneathPoint& pair, const float* depths, float* stress,
                       std::int32_t count) {
  using F = typename L::Floats;
  using D = typename L::Doubles;
  const double R = pair.radius;
  const double r = pair.offset;
  const bool onAxis = r < kCircleAxisOffset;
  // At the loaded level (z = 0) off the axis the exact kernel meets no rounding: rho1 =
  // sqrt(d^2) = |d| exactly, the amplitude atan2(0, 1) is 0, so E' = F' = 0, L = 0 and the
  // pressure term is a zero: the value is 1 inside, 0 outside, and 0.5 where rho1 < 1e-6.
  const double d = R - r;
  const float levelTruncated =
      __builtin_sqrt(d * d) < kCircleRimDistance ? 50000.0f : (d > 0.0 ? 100000.0f : 0.0f);
  std::int32_t recomputed = 0;
  for (std::int32_t k = 0; k < count; k += L::kWidth) {
    const std::int32_t lanes = count - k < L::kWidth ? count - k : L::kWidth;
    F zf = loadLanes<L, F>(depths + k, lanes, kNoDepth) - pair.elevation;
    zf = ((zf < kCircleSnapDistance) & (zf > -kCircleSnapDistance)) ? F{} : zf;
    const F before = loadLanes<L, F>(stress + k, lanes, 0.0f);
    const D z = L::toDoubles(zf);
    if (onAxis) {
      const D c = z * z / (R * R + z * z);
      const F truncated = L::trunc(100000.0f * L::toFloats(1.0 - c * L::sqrt(c)));
      const F after = before + pair.loadScaled * truncated;
      storeLanes<L>(stress + k, zf < 0.0f ? before : after, lanes);
      continue;
    }
    const FastCircleValue<L> fast = fastCircleInfluence<L>(R, r, z, pair.completeSineSquares);
    const F truncated = L::trunc(100000.0f * L::toFloats(fast.influence - fast.bound));
    const F truncatedHigh = L::trunc(100000.0f * L::toFloats(fast.influence + fast.bound));
    const auto atLevel = zf == 0.0f;
    const auto settled = atLevel | ((truncated == truncatedHigh) & (zf > 0.0f));
    F after = before + pair.loadScaled * (atLevel ? levelTruncated - F{} : truncated);
    for (std::int32_t i = 0; i < lanes; ++i) {
      const float zi = L::lane(zf, i);
      if (zi < 0.0f || L::lane(settled, i)) continue;
      ++recomputed;
      const float exact =
          __builtin_truncf(100000.0f * CircleInfluence(pair.radius, pair.offset, zi));
      L::setLane(after, i, L::lane(before, i) + pair.loadScaled * exact);
    }
    storeLanes<L>(stress + k, zf < 0.0f ? before : after, lanes);
  }
  return recomputed;
}

}  // namespace
}  // namespace veldor::depth_lanes
