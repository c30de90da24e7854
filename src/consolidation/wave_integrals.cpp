#include "consolidation/wave_integrals.h"

#include "consolidation/error_function.h"
#include "elementary/elementary.h"

namespace veldor::consolidation {
namespace {

// cos(x) as the engine's sine of x + pi/2.
double cosine(double x) { return elementary::sin(x + kPi / 2.0); }

// Below this |x| the quotients below are summed from their Maclaurin series.
constexpr double kSeriesLimit = 1.0;

// (sin x - x cos x)/x^2 = x/3 - x^3/30 + ... = sum over n >= 1 of (-1)^(n+1) 2n x^(2n-1)/(2n+1)!.
double sineLessCosineRatio(double x) {
  if (!(x < kSeriesLimit && x > -kSeriesLimit)) {
    return (elementary::sin(x) - x * cosine(x)) / (x * x);
  }
  const double square = x * x;
  double power = x;        // x^(2n-1)
  double factorial = 6.0;  // (2n+1)!
  double sum = 0.0;
  for (int n = 1;; ++n) {
    const double term = 2.0 * n * power / factorial;
    const double next = n % 2 == 1 ? sum + term : sum - term;
    if (next == sum) break;
    sum = next;
    power *= square;
    factorial *= (2.0 * n + 2.0) * (2.0 * n + 3.0);
  }
  return sum;
}

// (y - sin y)/y = y^2/6 - y^4/120 + ... = sum over n >= 1 of (-1)^(n+1) y^(2n)/(2n+1)!.
double sineDeficitRatio(double y) {
  if (!(y < kSeriesLimit && y > -kSeriesLimit)) return (y - elementary::sin(y)) / y;
  const double square = y * y;
  double power = square;
  double factorial = 6.0;
  double sum = 0.0;
  for (int n = 1;; ++n) {
    const double term = power / factorial;
    const double next = n % 2 == 1 ? sum + term : sum - term;
    if (next == sum) break;
    sum = next;
    power *= square;
    factorial *= (2.0 * n + 2.0) * (2.0 * n + 3.0);
  }
  return sum;
}

}  // namespace

WaveState advance(WaveState state, double angle) {
  const double c = cosine(angle);
  const double s = elementary::sin(angle);
  return {state.value * c + state.slope * s, state.slope * c - state.value * s};
}

// With x = beta L: the integral of cos is L sin(x)/x, of sin 2 sin^2(x/2)/beta.
double waveIntegral(WaveState state, double beta, double length) {
  const double x = beta * length;
  if (x == 0.0) return state.value * length;
  const double half = elementary::sin(x / 2.0);
  return (state.value * elementary::sin(x) + state.slope * 2.0 * half * half) / beta;
}

// x cos(beta x) integrates to (L sin(x) - 2 sin^2(x/2)/beta)/beta, x sin(beta x) to
// L^2 (sin x - x cos x)/x^2.
double linearWaveIntegral(WaveState state, double beta, double length, double start, double slope) {
  const double x = beta * length;
  const double base = waveIntegral(state, beta, length);
  if (x == 0.0) return start * base + slope * state.value * length * length / 2.0;
  const double half = elementary::sin(x / 2.0);
  const double cosineMoment = (length * elementary::sin(x) - 2.0 * half * half / beta) / beta;
  const double sineMoment = length * length * sineLessCosineRatio(x);
  return start * base + slope * (state.value * cosineMoment + state.slope * sineMoment);
}

WavePiece wavePiece(double beta, double length) {
  const double x = beta * length;
  return {beta,
          length,
          cosine(x),
          elementary::sin(x),
          elementary::sin(x / 2.0),
          sineLessCosineRatio(x)};
}

WaveState advance(WaveState state, const WavePiece& piece) {
  return {state.value * piece.cosine + state.slope * piece.sine,
          state.slope * piece.cosine - state.value * piece.sine};
}

// As waveIntegral and linearWaveIntegral (start 0, slope 1/L) above, from the piece's
// trigonometry.
double waveIntegral(WaveState state, const WavePiece& piece) {
  if (piece.beta * piece.length == 0.0) return state.value * piece.length;
  return (state.value * piece.sine + state.slope * 2.0 * piece.halfSine * piece.halfSine) /
         piece.beta;
}

double risingWaveIntegral(WaveState state, const WavePiece& piece) {
  const double length = piece.length;
  if (piece.beta * length == 0.0) return state.value * length / 2.0;
  const double beta = piece.beta;
  const double cosineMoment =
      (length * piece.sine - 2.0 * piece.halfSine * piece.halfSine / beta) / beta;
  const double sineMoment = length * length * piece.sineLessCosine;
  return (state.value * cosineMoment + state.slope * sineMoment) / length;
}

// sin^2 integrates to L (y - sin y)/(2y) with y = 2x, cos^2 to L less that, sin cos to
// sin^2(x)/(2 beta).
double squaredWaveIntegral(WaveState state, double beta, double length) {
  const double x = beta * length;
  const double sineSquare = length * sineDeficitRatio(2.0 * x) / 2.0;
  const double cosineSquare = length - sineSquare;
  const double s = elementary::sin(x);
  const double cross = x == 0.0 ? 0.0 : s * s / (2.0 * beta);
  return state.value * state.value * cosineSquare + 2.0 * state.value * state.slope * cross +
         state.slope * state.slope * sineSquare;
}

}  // namespace veldor::consolidation
