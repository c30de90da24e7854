#pragma once

// Reciprocals and reciprocal square roots of double lanes from a hardware estimate, refined,
// each with the bound of its relative error that the circle's quadrature counts (every lane
// type states its own as kInverseSqrtError; docs/vector_kernels.md, "Reciprocals").

namespace veldor::depth_lanes {
namespace {

// The unit roundoff of double precision.
constexpr double kUnit = 0x1p-53;

template <class D>
D splat(double value) {
  return value - D{};
}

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

// Relative error of the series step below from an estimate of relative error e <= 2^-10: the
// series' tail from eps^4 on, 0.28 m^4 with m = 2 e + e^2, and a few roundings.
constexpr double seriesError(double estimateError) {
  const double m = 2.0 * estimateError + estimateError * estimateError;
  return 0.28 * m * m * m * m + 3.0 * kUnit;
}

// 1 / sqrt(x) from an estimate e by the binomial series to eps^3, eps = 1 - x e^2.
template <class L>
typename L::Doubles seriesStep(const typename L::Doubles& x, const typename L::Doubles& e) {
  using D = typename L::Doubles;
  const D eps = L::multiplyAdd(-x, e * e, splat<D>(1.0));
  const D tail = L::multiplyAdd(eps, L::multiplyAdd(eps, splat<D>(5.0 / 16.0), splat<D>(3.0 / 8.0)),
                                splat<D>(0.5));
  return L::multiplyAdd(e * eps, tail, e);
}

// 1 / x as the square of 1 / sqrt(x), x > 0: relative error 2.01 kInverseSqrtError + u, the
// bound that the derivation counts for every lane type's reciprocal.
template <class L>
typename L::Doubles squaredInverseSqrt(const typename L::Doubles& x) {
  const typename L::Doubles root = L::inverseSqrt(x);
  return root * root;
}

// Relative error of the reciprocal step below from an estimate of relative error e <= 2^-10:
// the series' tail from eps^4 on, at most e^4 / (1 - e), and a few roundings.
constexpr double reciprocalStepError(double estimateError) {
  const double e2 = estimateError * estimateError;
  return 1.01 * e2 * e2 + 3.0 * kUnit;
}

// 1 / x from an estimate e by the series e / (1 - eps) = e (1 + eps + eps^2 + eps^3 + ...),
// eps = 1 - x e.
template <class L>
typename L::Doubles reciprocalStep(const typename L::Doubles& x, const typename L::Doubles& e) {
  using D = typename L::Doubles;
  const D one = splat<D>(1.0);
  const D eps = L::multiplyAdd(-x, e, one);
  const D tail = L::multiplyAdd(eps, eps + one, one);
  return L::multiplyAdd(e * eps, tail, e);
}

}  // namespace
}  // namespace veldor::depth_lanes
