/*
 * Evaluates E and F together by the composite Weddle rule over 12 equal intervals of phi. One pass
 * takes each ordinate sqrt(1 - m sin^2) for E and its reciprocal for F, with the same weights for
 * both. The complete integrals reuse the sine squares of the fixed abscissae i pi/24, built once
 * on first use.
 */
#include <array>
#include <cmath>

#include "elementary/elementary.h"
#include "stress/influence_factors.h"

namespace veldor {

namespace {

constexpr int kIntervals = 12;
// Two Weddle panels of six intervals; the ordinate they share counts twice.
constexpr std::array<double, kIntervals + 1> kWeddleWeights{1, 5, 1, 6, 1, 5, 2, 5, 1, 6, 1, 5, 1};
// Stands for the reciprocal of an ordinate that is exactly 0 (F's integrand at m sin^2 = 1).
constexpr double kUnboundedReciprocal = 1.0E35;
constexpr double kHalfPi = 1.5707963267948966;

using SineSquares = std::array<double, kIntervals + 1>;

SineSquares sineSquaresOfAbscissae(double step) {
  SineSquares squares;
  for (int i = 0; i <= kIntervals; ++i) {
    const double sine = elementary::sin(i * step);
    squares[i] = sine * sine;
  }
  return squares;
}

// With m = 0 every ordinate is 1 and the weights sum to 40, so both results are 0.3 x 40 x step =
// 12 step, about phi.
EllipticIntegralValues weddleRule(double step, const SineSquares& squares, double m) {
  double ordinateSum = 0.0;
  double reciprocalSum = 0.0;
  for (int i = 0; i <= kIntervals; ++i) {
    const double ordinate = std::sqrt(1.0 - m * squares[i]);
    const double reciprocal = ordinate == 0.0 ? kUnboundedReciprocal : 1.0 / ordinate;
    ordinateSum += kWeddleWeights[i] * ordinate;
    reciprocalSum += kWeddleWeights[i] * reciprocal;
  }
  const double factor = step * kWeddleFactor;
  return {factor * ordinateSum, factor * reciprocalSum};
}

}  // namespace

EllipticIntegralValues EllipticIntegrals(double phi, double m) {
  const double step = phi / kIntervals;
  return weddleRule(step, sineSquaresOfAbscissae(step), m);
}

// The function-local static is built once, on the first call, even when threads make that call
// together, as the C++ rules require.
const std::array<double, 13>& CompleteSineSquares() {
  static const SineSquares squares = sineSquaresOfAbscissae(kHalfPi / kIntervals);
  return squares;
}

EllipticIntegralValues CompleteEllipticIntegrals(double m) {
  return weddleRule(kHalfPi / kIntervals, CompleteSineSquares(), m);
}

}  // namespace veldor
