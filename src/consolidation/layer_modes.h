#pragma once

#include "consolidation/initial_excess.h"
#include "elementary/double_functions.h"

// The modes of a layer's excess pore pressure, u = sum of A sin(k zeta) exp(-k^2 tau):
// k = (2m+1) pi/2 for one drained face (at zeta = 0), k = n pi for two.
namespace veldor::consolidation {

// The modes are summed while k^2 tau <= 41.5: exp(-41.5) < 1e-18.
inline constexpr double kLastDecay = 41.5;

// One mode: its k, and B = the integral of sin(k zeta) over [0, 1].
struct Mode {
  double number;
  double faceIntegral;
};

Mode modeOf(const InitialExcess& excess, int index);

// A = 2 * integral of u0 sin(k zeta), exact over each linear piece: with q the piece's slope,
// (ua cos k a - ub cos k b)/k + q (sin k b - sin k a)/k^2.
double coefficientOf(const InitialExcess& excess, double number);

// Calls visit(mode, A, exp(-k^2 tau)) for the modes with k^2 tau <= 41.5 (the first always).
template <typename Visit>
void forEachMode(const InitialExcess& excess, double tau, const Visit& visit) {
  for (int index = 0;; ++index) {
    const Mode mode = modeOf(excess, index);
    const double exponent = mode.number * mode.number * tau;
    if (index > 0 && exponent > kLastDecay) break;
    visit(mode, coefficientOf(excess, mode.number), elementary::exponential(-exponent));
  }
}

}  // namespace veldor::consolidation
