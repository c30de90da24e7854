#include "consolidation/pressure_images.h"

#include <cmath>

#include "consolidation/error_function.h"

namespace veldor::consolidation {
namespace {

// Calls piece(a, b, ua, ub) for every piece of the extended initial excess within 4 of the
// layer, shifted by whole periods.
template <typename Piece>
double sumOverImages(const InitialExcess& excess, const Piece& piece) {
  const auto& z = excess.positions();
  const auto& u = excess.values();
  const bool both = excess.bothFacesDrain();
  const double period = both ? 2.0 : 4.0;
  const int copies = both ? 2 : 1;
  double sum = 0.0;
  for (int copy = -copies; copy <= copies; ++copy) {
    const double shift = copy * period;
    for (std::size_t i = 1; i < z.size(); ++i) {
      const double a = z[i - 1];
      const double b = z[i];
      sum += piece(a + shift, b + shift, u[i - 1], u[i]);
      sum += piece(shift - b, shift - a, -u[i], -u[i - 1]);
      if (!both) {
        sum += piece(shift + 2.0 - b, shift + 2.0 - a, u[i], u[i - 1]);
        sum += piece(shift + a - 2.0, shift + b - 2.0, -u[i - 1], -u[i]);
      }
    }
  }
  return sum;
}

// erf(beta) - erf(alpha) for alpha <= beta, from the complement on the side it is small.
double errorDifference(double alpha, double beta) {
  if (alpha >= 0.0) return complementaryErrorFunction(alpha) - complementaryErrorFunction(beta);
  if (beta <= 0.0) return complementaryErrorFunction(-beta) - complementaryErrorFunction(-alpha);
  return errorFunction(beta) + errorFunction(-alpha);
}

// The repeated integrals of erfc for x >= 0 by their recurrence 2n i^n = i^(n-2) - 2x i^(n-1).
double secondIntegral(double x) {
  return (complementaryErrorFunction(x) - 2.0 * x * integratedComplementaryError(x)) / 4.0;
}
double thirdIntegral(double x) {
  return (integratedComplementaryError(x) - 2.0 * x * secondIntegral(x)) / 6.0;
}

}  // namespace

double pressureByImages(const InitialExcess& excess, double position, double tau) {
  const double spread = 2.0 * std::sqrt(tau);
  return sumOverImages(excess, [&](double a, double b, double ua, double ub) {
    const double slope = (ub - ua) / (b - a);
    const double alpha = (a - position) / spread;
    const double beta = (b - position) / spread;
    const double atPosition = ua + slope * (position - a);
    return atPosition * errorDifference(alpha, beta) / 2.0 +
           slope * spread * kInverseSqrtPi / 2.0 * (gaussian(alpha) - gaussian(beta));
  });
}

double pressureIntegralByImages(const InitialExcess& excess, double position, double tau) {
  const double spread = 2.0 * std::sqrt(tau);
  const double cube = 4.0 * tau * std::sqrt(tau);
  // The time integrals of a smoothed unit step and unit ramp starting a distance d ahead.
  const auto step = [&](double d) {
    return d >= 0.0 ? 2.0 * tau * secondIntegral(d / spread)
                    : tau - 2.0 * tau * secondIntegral(-d / spread);
  };
  const auto ramp = [&](double d) {
    return d >= 0.0 ? cube * thirdIntegral(d / spread)
                    : cube * thirdIntegral(-d / spread) - d * tau;
  };
  return sumOverImages(excess, [&](double a, double b, double ua, double ub) {
    const double slope = (ub - ua) / (b - a);
    if (position <= (a + b) / 2.0) {
      return ua * step(a - position) - ub * step(b - position) +
             slope * (ramp(a - position) - ramp(b - position));
    }
    return -ua * step(position - a) + ub * step(position - b) +
           slope * (ramp(position - a) - ramp(position - b));
  });
}

}  // namespace veldor::consolidation
