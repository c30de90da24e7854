#pragma once

// The depth loops of a rectangle and of a circle, written once for lanes of any width. Each
// depth_kernels_*.cpp file instantiates them with its own lane type, defined in an unnamed
// namespace, so every instantiation stays inside the file compiled for its instruction set.
// The lane type L provides:
//   Floats, Doubles (L::kWidth lanes each; Doubles only where circles use it), their masks,
//   load/store of kWidth values, sqrt, trunc toward zero, toDoubles/toFloats (rounding to
//   nearest), lane(v, i)/setLane(v, i, x), anyLane(mask), inverseSqrt with its relative
//   error bound kInverseSqrtError, and for the arctangent AtanFloats/AtanDoubles of
//   kAtanWidth lanes with widen and narrow between them.
// Every operation on Floats and Doubles is the IEEE operation of the scalar code, lane by
// lane, so a lane gets the scalar bits wherever it repeats the scalar arithmetic.

#include <cstdint>

#include "elementary/elementary.h"
#include "stress/depth_kernels.h"
#include "stress/influence_factors.h"

namespace veldor::depth_lanes {
// Unnamed: each kernel file gets its own copy, compiled with that file's instruction set.
namespace {

constexpr float kPiLiteral = 3.141593f;
constexpr float kFourPiLiteral = 12.56637f;
constexpr float kNoArea = 1e-7f;
constexpr float kLoadedLevelMinimumSide = 0.05f;
constexpr float kSnapDistance = 1e-5f;
constexpr double kOnAxisOffset = 1e-6;
constexpr double kRimDistance = 1e-6;
constexpr double kPi = 3.141592653589793;
constexpr double kInversePi = 1.0 / kPi;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kWeddleFactor = static_cast<double>(0.3f);
constexpr double kWeddleWeights[13] = {1, 5, 1, 6, 1, 5, 2, 5, 1, 6, 1, 5, 1};
// A lane beyond the end of the depth points: below any depth, so no load reaches it.
constexpr float kNoDepth = -3.0e38f;

template <class L, class V, class S>
V loadLanes(const S* values, std::int32_t lanes, S padding) {
  V v;
  if (lanes == L::kWidth) {
    __builtin_memcpy(&v, values, sizeof v);
  } else {
    for (std::int32_t i = 0; i < L::kWidth; ++i) L::setLane(v, i, i < lanes ? values[i] : padding);
  }
  return v;
}

template <class L, class V, class S>
void storeLanes(S* values, const V& v, std::int32_t lanes) {
  if (lanes == L::kWidth) {
    __builtin_memcpy(values, &v, sizeof v);
  } else {
    for (std::int32_t i = 0; i < lanes; ++i) values[i] = L::lane(v, i);
  }
}

// ---------------------------------------------------------------------------------------
// Rectangles: CornerInfluence and the corner superposition, lane by lane.

// The four corner values of a rectangle are computed together: their arctangents, the long
// dependent chains of the loop (a division and a polynomial in double lanes), are
// independent of each other, and keeping them in one straight stretch of code lets the
// processor overlap them instead of waiting for one chain after the other.
constexpr std::int32_t kCorners = 4;

// The single-precision arctangent of every lane of the four corners, correctly rounded like
// elementary::atan: the double kernel on lanes of L::kAtanWidth doubles, rounded to float,
// and the scalar function on the needed lanes whose double value lies too near a midpoint
// between two floats for that rounding to decide.
template <class L, class F, class M>
void arctangentLanes(const F (&quotients)[kCorners], const M (&needed)[kCorners],
                     F (&angles)[kCorners]) {
  using Part = typename L::AtanFloats;
  using Wide = typename L::AtanDoubles;
  constexpr std::int32_t kParts = kCorners * L::kWidth / L::kAtanWidth;
  Part arguments[kParts];
  __builtin_memcpy(arguments, quotients, sizeof arguments);
  Wide widened[kParts];
  for (std::int32_t part = 0; part < kParts; ++part) widened[part] = L::widen(arguments[part]);
  Wide wide[kParts];
  elementary::kernels::atansOfFloats(widened, wide);
  Part parts[kParts];
  bool anyNearMidpoint = false;
  for (std::int32_t part = 0; part < kParts; ++part) {
    parts[part] = L::narrow(wide[part]);
    anyNearMidpoint =
        anyNearMidpoint | L::anyLane(elementary::kernels::nearFloatMidpoint(wide[part]));
  }
  if (anyNearMidpoint) {
    for (std::int32_t part = 0; part < kParts; ++part) {
      const auto nearMidpoint = elementary::kernels::nearFloatMidpoint(wide[part]);
      for (std::int32_t i = 0; i < L::kAtanWidth; ++i) {
        const std::int32_t lane = part * L::kAtanWidth + i;
        if (L::lane(nearMidpoint, i) && L::lane(needed[lane / L::kWidth], lane % L::kWidth)) {
          L::setLane(parts[part], i, elementary::atan(L::lane(arguments[part], i)));
        }
      }
    }
  }
  __builtin_memcpy(angles, parts, sizeof parts);
}

// The arctangent of count floats as the rectangle lanes form it, every lane needed: what the
// tests compare with elementary::atan over every float.
template <class L>
void arctangents(const float* arguments, float* angles, std::int32_t count) {
  using F = typename L::Floats;
  using M = decltype(F{} < F{});
  constexpr std::int32_t kBlock = kCorners * L::kWidth;
  for (std::int32_t k = 0; k < count; k += kBlock) {
    F quotients[kCorners];
    F results[kCorners];
    M needed[kCorners];
    for (std::int32_t c = 0; c < kCorners; ++c) {
      const std::int32_t first = k + c * L::kWidth;
      const std::int32_t lanes =
          count - first < 0 ? 0 : (count - first < L::kWidth ? count - first : L::kWidth);
      quotients[c] = loadLanes<L, F>(arguments + first, lanes, 0.0f);
      needed[c] = F{} == F{};
    }
    arctangentLanes<L>(quotients, needed, results);
    for (std::int32_t c = 0; c < kCorners; ++c) {
      const std::int32_t first = k + c * L::kWidth;
      const std::int32_t lanes =
          count - first < 0 ? 0 : (count - first < L::kWidth ? count - first : L::kWidth);
      storeLanes<L>(angles + first, results[c], lanes);
    }
  }
}

// CornerInfluence of the four corner rectangles (m[c], n[c]).
template <class L, class F, class M>
void cornerInfluencesLanes(const F (&m)[kCorners], const F (&n)[kCorners], const M& atDepth,
                           F (&values)[kCorners]) {
  F s[kCorners];
  F p[kCorners];
  F w[kCorners];
  F quotients[kCorners];
  M needed[kCorners];
  for (std::int32_t c = 0; c < kCorners; ++c) {
    const F v = 2.0f * m[c] * n[c];
    s[c] = 1.0f + m[c] * m[c] + n[c] * n[c];
    p[c] = m[c] * m[c] * (n[c] * n[c]);
    w[c] = v * L::sqrt(s[c]);
    quotients[c] = w[c] / (s[c] - p[c]);
    // A lane without area or above the load needs no arctangent: its value is discarded.
    needed[c] = atDepth & (v >= kNoArea);
  }
  F angles[kCorners];
  arctangentLanes<L>(quotients, needed, angles);
  for (std::int32_t c = 0; c < kCorners; ++c) {
    const F angle = angles[c] < 0.0f ? angles[c] + kPiLiteral : angles[c];
    const F value = (w[c] * (1.0f + s[c]) / ((p[c] + s[c]) * s[c]) + angle) / kFourPiLiteral;
    values[c] = 2.0f * m[c] * n[c] < kNoArea ? F{} : value;
  }
}

// combineCornerValues on lanes: the same sums in the same order. It stays a template of this
// header, instantiated only on each instruction set's own lane types.
template <class F>
F combineCorners(std::int32_t positionCase, const F& i11, const F& i12, const F& i21,
                 const F& i22) {
  switch (positionCase) {
    case 1:
      return i11 + i12 - i21 - i22;
    case 2:
      return i11 + i21 - i12 - i22;
    case 3:
    case 7:
      return i11 - i12 - i21 + i22;
    case 4:
    case 6:
      return i21 + i12 - i11 - i22;
    case 5:
      return i12 + i22 - i11 - i21;
    case 8:
      return i21 + i22 - i11 - i12;
    default:
      return i11 + i12 + i21 + i22;
  }
}

float cornerValueAtLoadedLevel(float a, float b) {
  return a > kLoadedLevelMinimumSide && b > kLoadedLevelMinimumSide ? 0.25f : 0.0f;
}

template <class L>
void addRectangle(const RectangleBeneathPoint& pair, const float* depths, float* stress,
                  std::int32_t count) {
  using F = typename L::Floats;
  const CornerRectangles& c = pair.corners;
  const float level11 = cornerValueAtLoadedLevel(c.a1, c.b1);
  const float level12 = cornerValueAtLoadedLevel(c.a1, c.b2);
  const float level21 = cornerValueAtLoadedLevel(c.a2, c.b1);
  const float level22 = cornerValueAtLoadedLevel(c.a2, c.b2);
  for (std::int32_t k = 0; k < count; k += L::kWidth) {
    const std::int32_t lanes = count - k < L::kWidth ? count - k : L::kWidth;
    const F z = loadLanes<L, F>(depths + k, lanes, kNoDepth) - pair.elevation;
    const F before = loadLanes<L, F>(stress + k, lanes, 0.0f);
    const auto atDepth = z > 0.0f;
    const auto atLevel = z == 0.0f;
    const F m1 = c.a1 / z;
    const F m2 = c.a2 / z;
    const F n1 = c.b1 / z;
    const F n2 = c.b2 / z;
    F values[kCorners];
    cornerInfluencesLanes<L>({m1, m1, m2, m2}, {n1, n2, n1, n2}, atDepth, values);
    const F i11 = atLevel ? level11 - F{} : values[0];
    const F i12 = atLevel ? level12 - F{} : values[1];
    const F i21 = atLevel ? level21 - F{} : values[2];
    const F i22 = atLevel ? level22 - F{} : values[3];
    const F influence = combineCorners(c.positionCase, i11, i12, i21, i22);
    const F after = before + pair.loadScaled * L::trunc(100000.0f * influence);
    storeLanes<L>(stress + k, z < 0.0f ? before : after, lanes);
  }
}

// ---------------------------------------------------------------------------------------
// Circles: a fast quadrature with a proven error bound, and the exact scalar kernel where
// the bound cannot settle the truncated value.
//
// CircleInfluence(R, r, z) goes through these steps in double precision (u = 2^-53):
//   shared:  d = R - r, rho1 = sqrt(d^2 + z^2), rho2 = sqrt((R + r)^2 + z^2),
//            k'^2 = (rho1 / rho2)^2, k^2 = 1 - k'^2, s = z / rho1, c = sqrt(1 - s^2),
//            Q = (z^2 - R^2 + r^2) / (rho2 rho1), P = rho1 pi
//   complete: E, K = Weddle sums of sqrt(x_i), 1 / sqrt(x_i), x_i = 1 - k^2 S_i with the
//            fixed sin^2 S_i of the abscissae i pi/24
//   amplitude: psi = atan2(s, c); h = psi / 12; t_i = sin^2(i h); x'_i = 1 - k'^2 t_i;
//            E', F' = 0.3 h times the Weddle sums of sqrt(x'_i), 1 / sqrt(x'_i)
//   result:  L = (E' K - (K - E) F') / pi, A = L, 1 - L or 0.5, I = A - z Q E / P.
// The fast path below computes the shared quantities with the very same IEEE operations,
// so they are identical bits in both paths. It departs from the exact code in four places:
//   (a) psi from three half-angle steps, t1 = s / (1 + c), t_(j+1) = t_j / (1 + sqrt(1 +
//       t_j^2)), and psi = 8 atan(t3) by its Taylor series to t^21 (t3 <= tan(pi/16) ~ 0.2,
//       remainder below 4e-18);
//   (b) sin(i h) and cos(i h) by rotating (0, 1) i times by the angle h, whose sine and
//       cosine come from Taylor polynomials (h <= pi/24, remainders below 5e-18);
//   (c) 1 / sqrt(x) from a hardware estimate refined by Newton steps (relative error
//       eps_r = kInverseSqrtError), sqrt(x) = x / sqrt(x) and 1 / x = (1 / sqrt(x))^2;
//   (d) the divisions after the shared quantities (the half-angle steps, L = N / pi and the
//       pressure term z Q E / P) as multiplications by such reciprocals.
// Error bound, |I_fast - I_exact| <= B, each step against the exact real value of the same
// formula on the shared inputs (psi* = atan2(s, c) exactly), both paths together:
//   psi:   the exact kernel's atan2 and sin (the engine's own, correctly rounded but in rare
//          cases) are within eps_lib = 2^-50 of the true values: eight units in the last
//          place at the most, a wide margin. The half-angle formula is
//          exact only when s^2 + c^2 = 1; its derivative along the radius is tan(psi/2) <= 1,
//          so the mismatch eta = |s^2 + c^2 - 1| / 2 moves it by at most 1.01 eta. Each step
//          t -> t / (1 + sqrt(1 + t^2)) passes a relative error on with a factor <= 1 and adds
//          at most 3 eps_r + 8 u, t1 carries 2 eps_r + 4 u: t3 is within 8 eps_r + 20 u
//          relative, which atan passes on scaled by t3 <= 0.2; times 8, with the series,
//          e_psi = 1.1 eta + 64 u + 13 eps_r.
//   sines: the rotation's vector error grows by at most sqrt(2) eps_p + 4 u per step from a
//          polynomial error eps_p <= 8 u, so the fast sines are within
//          sigma_f = 12.1 (sqrt(2) 8 u + 4 u) + e_psi + 12 u of sin(i psi*/12); the exact
//          code's sines (abscissae rounded twice, the library error twice) are within
//          sigma_c = 2 eps_lib + 4 u. Squaring and 1 - k'^2 t (k'^2 <= 1) give arguments of
//          the incomplete ordinates that differ by at most X = 2 (sigma_f + sigma_c) + 8 u.
//   ordinates: |sqrt(x_f) - sqrt(x_c)| <= X / sqrt(x_f) and |1/sqrt(x_f) - 1/sqrt(x_c)|
//          <= 1.02 X / x_f^1.5 when X <= 0.01 x_f (checked; else exact recomputation), on top
//          of the relative error of the reciprocal root and the roundings, and a Weddle sum
//          of 13 positive terms adds at most 15 u relative in each path. The complete
//          ordinates have identical arguments, so only the relative errors remain there.
//   factor: 0.3 h differs by 0.025 (e_psi + eps_lib) plus its rounding.
//   result:  the errors of E', F', E, K carry through L, A and I by the product and
//          difference rules, each operation adding a rounding of u times its magnitude in
//          each path (L twice: 1/pi is rounded); the pressure term differs by its relative
//          error in E, the reciprocal's 2.01 eps_r and 16 u of roundings of both paths. The
//          second-order terms are covered by doubling the sum.
// With B in hand the fast value is used only when trunc(100000 x float(I -+ B)) agree: the
// rounding to single, the product and the truncation never decrease, so the exact value,
// lying between, truncates to that same integer. Otherwise, and wherever the bound cannot be
// formed (an argument near 0, a not-a-number, a point on the rim just below the loaded
// level), the depth point is recomputed with the exact scalar kernel. On the axis the
// closed form is evaluated in lanes with the scalar operations themselves, and at the loaded
// level the value is exact (see addCircle).

constexpr double kUnit = 0x1p-53;
constexpr double kLibraryError = 0x1p-50;
constexpr double kPolynomialError = 8.0 * kUnit;
constexpr double kSmallestArgument = 1e-30;

// Relative error after Newton steps r <- r (1.5 - (x/2) r^2) from an estimate of relative
// error e: each step leaves 1.5 e^2 + 0.5 e^3 and its own rounding.
constexpr double newtonError(double estimateError, int steps) {
  double e = estimateError;
  for (int i = 0; i < steps; ++i) e = 1.5 * e * e + 0.5 * e * e * e + 6.0 * kUnit;
  return e;
}

template <class D>
D newtonSteps(const D& x, D r, int steps) {
  const D halfX = 0.5 * x;
  for (int i = 0; i < steps; ++i) r = r * (1.5 - halfX * r * r);
  return r;
}

// 1 / x as the square of 1 / sqrt(x), x > 0: relative error 2.01 kInverseSqrtError + u.
template <class L>
typename L::Doubles reciprocal(const typename L::Doubles& x) {
  const typename L::Doubles root = L::inverseSqrt(x);
  return root * root;
}

template <class D>
D arctangentSeries(const D& t) {
  const D t2 = t * t;
  D sum = 1.0 / 21.0 - D{};
  for (int j = 19; j >= 1; j -= 2) sum = ((j - 1) / 2 % 2 == 0 ? 1.0 : -1.0) / j + t2 * sum;
  return t * sum;
}

template <class L>
struct FastCircleValue {
  typename L::Doubles influence;  // not-a-number where no bound could be formed
  typename L::Doubles bound;
};

template <class L>
FastCircleValue<L> fastCircleInfluence(double R, double r, const typename L::Doubles& z,
                                       const double* completeSineSquares) {
  using D = typename L::Doubles;
  constexpr double u = kUnit;
  constexpr double relativeRoot = (L::kInverseSqrtError + 40.0 * u) * 1.02;

  const double d = R - r;
  const D rho1 = d != 0.0 ? L::sqrt(d * d + z * z) : z;
  const double far = R + r;
  const D rho2 = L::sqrt(far * far + z * z);
  const D ratio = rho1 / rho2;
  const D kp2 = ratio * ratio;
  const D k2 = 1.0 - kp2;

  // Complete integrals: the first ordinate is exactly 1 in both paths.
  D sumY = 1.0 - D{};
  D sumR = 1.0 - D{};
  D smallest = 1.0 - D{};
  for (int i = 1; i <= 12; ++i) {
    const D x = 1.0 - k2 * completeSineSquares[i];
    const D reciprocal = L::inverseSqrt(x);
    sumY += kWeddleWeights[i] * (x * reciprocal);
    sumR += kWeddleWeights[i] * reciprocal;
    smallest = x < smallest ? x : smallest;
  }
  constexpr double completeFactor = kHalfPi / 12 * kWeddleFactor;
  const D E = completeFactor * sumY;
  const D K = completeFactor * sumR;

  // Amplitude: exactly pi/2 where the exact code takes it so.
  const D sine = z / rho1;
  const D cosine = L::sqrt(1.0 - sine * sine);
  const D t1 = sine * reciprocal<L>(1.0 + cosine);
  const D q1 = 1.0 + t1 * t1;
  const D t2 = t1 * reciprocal<L>(1.0 + q1 * L::inverseSqrt(q1));
  const D q2 = 1.0 + t2 * t2;
  const D t3 = t2 * reciprocal<L>(1.0 + q2 * L::inverseSqrt(q2));
  const auto onAxisPlane = z == rho1;
  const D mismatch = sine * sine + cosine * cosine - 1.0;
  const D eta = 0.5 * (mismatch < 0.0 ? -mismatch : mismatch) + 4.0 * u;
  const D amplitude = onAxisPlane ? kHalfPi - D{} : 8.0 * arctangentSeries(t3);
  const D amplitudeError = onAxisPlane ? D{} : 1.1 * eta + 64.0 * u + 13.0 * L::kInverseSqrtError;

  // Incomplete integrals over 12 steps of h = amplitude / 12.
  const D h = amplitude * (1.0 / 12.0);
  const D hh = h * h;
  const D stepSine =
      h * (1.0 + hh * (-1.0 / 6 + hh * (1.0 / 120 + hh * (-1.0 / 5040 + hh * (1.0 / 362880)))));
  const D stepCosine =
      1.0 + hh * (-0.5 +
                  hh * (1.0 / 24 + hh * (-1.0 / 720 + hh * (1.0 / 40320 + hh * (-1.0 / 3628800)))));
  D sineI = stepSine;
  D cosineI = stepCosine;
  D sumY1 = 1.0 - D{};
  D sumR1 = 1.0 - D{};
  D sumR3 = 1.0 - D{};
  D largestReciprocal = 1.0 - D{};
  for (int i = 1; i <= 12; ++i) {
    const D t = onAxisPlane ? completeSineSquares[i] - D{} : sineI * sineI;
    const D x = 1.0 - kp2 * t;
    const D reciprocal = L::inverseSqrt(x);
    sumY1 += kWeddleWeights[i] * (x * reciprocal);
    sumR1 += kWeddleWeights[i] * reciprocal;
    sumR3 += kWeddleWeights[i] * (reciprocal * reciprocal * reciprocal);
    largestReciprocal = reciprocal > largestReciprocal ? reciprocal : largestReciprocal;
    smallest = x < smallest ? x : smallest;
    const D nextSine = sineI * stepCosine + cosineI * stepSine;
    cosineI = cosineI * stepCosine - sineI * stepSine;
    sineI = nextSine;
  }
  const D factor = h * kWeddleFactor;
  const D E1 = factor * sumY1;
  const D F1 = factor * sumR1;

  const D numerator = E1 * K - (K - E) * F1;
  const D lambda = numerator * kInversePi;
  const D area = d < 0.0 ? lambda : (d > 0.0 ? 1.0 - lambda : 0.5 - D{});
  const D pressureTerm = z * (z * z - R * R + r * r) * E * reciprocal<L>(rho2 * rho1 * rho1 * kPi);
  const D influence = area - pressureTerm;

  // The bound, step by step as derived above.
  const D sigmaF = 12.1 * (1.415 * kPolynomialError + 4.0 * u) + amplitudeError + 12.0 * u;
  const D X = 2.0 * (sigmaF + 2.0 * kLibraryError + 4.0 * u) + 8.0 * u;
  const D dE = relativeRoot * E;
  const D dK = relativeRoot * K;
  const D dSumY1 = relativeRoot * sumY1 + 1.01 * X * sumR1;
  const D dSumR1 = relativeRoot * sumR1 + 1.02 * X * sumR3;
  const D dFactor = 0.025 * (amplitudeError + kLibraryError) + 4.0 * u * factor;
  const D dE1 = 1.01 * (dFactor * sumY1 + factor * dSumY1) + 2.1 * u * E1;
  const D dF1 = 1.01 * (dFactor * sumR1 + factor * dSumR1) + 2.1 * u * F1;
  const D difference = K - E;
  const D dDifference = dK + dE + 2.1 * u * difference;
  const D absNumerator = numerator < 0.0 ? -numerator : numerator;
  const D dNumerator = dE1 * K + E1 * dK + dE1 * dK + dDifference * F1 + difference * dF1 +
                       dDifference * dF1 + 2.1 * u * (E1 * K + difference * F1 + absNumerator);
  const D absLambda = lambda < 0.0 ? -lambda : lambda;
  const D absArea = area < 0.0 ? -area : area;
  const D absPressure = pressureTerm < 0.0 ? -pressureTerm : pressureTerm;
  const D dArea = 1.01 * kInversePi * dNumerator + 4.2 * u * absLambda + 2.1 * u * absArea;
  const D dPressure = absPressure * 1.01 * (relativeRoot + 2.01 * L::kInverseSqrtError + 16.0 * u);
  const D bound = 2.0 * (dArea + dPressure + 2.1 * u * (absArea + absPressure));

  const auto usable = (smallest >= kSmallestArgument) &
                      (X * largestReciprocal * largestReciprocal <= 0.01) & (rho1 >= kRimDistance);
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
  const bool onAxis = r < kOnAxisOffset;
  // At the loaded level (z = 0) off the axis the exact kernel meets no rounding: rho1 =
  // sqrt(d^2) = |d| exactly, the amplitude atan2(0, 1) is 0, so E' = F' = 0, L = 0 and the
  // pressure term is a zero: the value is 1 inside, 0 outside, and 0.5 where rho1 < 1e-6.
  const double d = R - r;
  const float levelTruncated =
      __builtin_sqrt(d * d) < kRimDistance ? 50000.0f : (d > 0.0 ? 100000.0f : 0.0f);
  std::int32_t recomputed = 0;
  for (std::int32_t k = 0; k < count; k += L::kWidth) {
    const std::int32_t lanes = count - k < L::kWidth ? count - k : L::kWidth;
    F zf = loadLanes<L, F>(depths + k, lanes, kNoDepth) - pair.elevation;
    zf = (zf < kSnapDistance) & (zf > -kSnapDistance) ? F{} : zf;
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
