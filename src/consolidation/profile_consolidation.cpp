#include "consolidation/profile_consolidation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "consolidation/error_function.h"
#include "consolidation/monotone_inverse.h"
#include "elementary/double_functions.h"
#include "elementary/elementary.h"

namespace veldor::consolidation {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kHalfPi = kPi / 2.0;
constexpr double kLastDecay = 41.5;          // exp(-41.5) < 1e-18
constexpr double kShortTimeDivisor = 166.0;  // 4 * 41.5
constexpr double kImageTimeLimit = 1.0 / 16.0;

// One mode of the layer: sin(k zeta) decaying as exp(-k^2 tau), and B = integral of
// sin(k zeta) over [0, 1].
struct Mode {
  double number;
  double faceIntegral;
};

Mode modeOf(const InitialExcess& excess, int index) {
  if (!excess.bothFacesDrain()) {
    const double number = (2 * index + 1) * kHalfPi;
    return {number, 1.0 / number};
  }
  const int n = index + 1;
  const double number = n * kPi;
  return {number, n % 2 == 1 ? 2.0 / number : 0.0};
}

double cosine(double x) { return elementary::sin(x + kHalfPi); }

// A = 2 * integral of u0 sin(k zeta), piece by piece: with q the piece's slope,
// [(ua cos k a - ub cos k b)/k + q (sin k b - sin k a)/k^2].
double coefficientOf(const InitialExcess& excess, double number) {
  const auto& z = excess.positions();
  const auto& u = excess.values();
  double sum = 0.0;
  for (std::size_t i = 1; i < z.size(); ++i) {
    const double slope = (u[i] - u[i - 1]) / (z[i] - z[i - 1]);
    sum += (u[i - 1] * cosine(number * z[i - 1]) - u[i] * cosine(number * z[i])) / number +
           slope * (elementary::sin(number * z[i]) - elementary::sin(number * z[i - 1])) /
               (number * number);
  }
  return 2.0 * sum;
}

// Calls visit(mode, coefficient, decay) for the modes with k^2 tau <= 41.5 (the first always).
template <typename Visit>
void forEachMode(const InitialExcess& excess, double tau, const Visit& visit) {
  for (int index = 0;; ++index) {
    const Mode mode = modeOf(excess, index);
    const double exponent = mode.number * mode.number * tau;
    if (index > 0 && exponent > kLastDecay) break;
    visit(mode, coefficientOf(excess, mode.number), elementary::exponential(-exponent));
  }
}

// The initial excess a at a drained face and its slope b into the layer.
struct FaceLine {
  double value;
  double slope;
};

std::vector<FaceLine> drainedFaces(const InitialExcess& excess) {
  const auto& z = excess.positions();
  const auto& u = excess.values();
  const std::size_t last = z.size() - 1;
  std::vector<FaceLine> faces{{u[0], (u[1] - u[0]) / z[1]}};
  if (excess.bothFacesDrain()) {
    faces.push_back({u[last], (u[last - 1] - u[last]) / (z[last] - z[last - 1])});
  }
  return faces;
}

// Up to this tau each drained face acts as the face of a half-space.
double shortTimeLimit(const InitialExcess& excess) {
  const auto& z = excess.positions();
  double reach = z.size() > 2 ? z[1] : 1.0;
  if (excess.bothFacesDrain() && z.size() > 2) reach = std::min(reach, 1.0 - z[z.size() - 2]);
  return reach * reach / kShortTimeDivisor;
}

double tauOf(const InitialExcess& excess, double tv) { return tv / excess.timeFactorScale(); }

// erf(beta) - erf(alpha) for alpha <= beta, from the complement on the side it is small.
double errorDifference(double alpha, double beta) {
  if (alpha >= 0.0) return complementaryErrorFunction(alpha) - complementaryErrorFunction(beta);
  if (beta <= 0.0) return complementaryErrorFunction(-beta) - complementaryErrorFunction(-alpha);
  return errorFunction(beta) + errorFunction(-alpha);
}

// The heat kernel of spread s = 2 sqrt(tau) at x applied to the line from (a, ua) to (b, ub).
double smoothedPiece(double x, double spread, double a, double b, double ua, double ub) {
  const double slope = (ub - ua) / (b - a);
  const double alpha = (a - x) / spread;
  const double beta = (b - x) / spread;
  const double atX = ua + slope * (x - a);
  return atX * errorDifference(alpha, beta) / 2.0 +
         slope * spread * kInverseSqrtPi / 2.0 * (gaussian(alpha) - gaussian(beta));
}

// The pressure at zeta from the reflections of the initial excess: odd in a drained face,
// even in a closed one, repeating every 4 (one drained face) or 2 (two).
double pressureByImages(const InitialExcess& excess, double position, double tau) {
  const auto& z = excess.positions();
  const auto& u = excess.values();
  const double spread = 2.0 * std::sqrt(tau);
  const bool both = excess.bothFacesDrain();
  const double period = both ? 2.0 : 4.0;
  const int copies = both ? 2 : 1;
  double sum = 0.0;
  for (int copy = -copies; copy <= copies; ++copy) {
    const double shift = copy * period;
    const double x = position - shift;
    for (std::size_t i = 1; i < z.size(); ++i) {
      const double a = z[i - 1];
      const double b = z[i];
      sum += smoothedPiece(x, spread, a, b, u[i - 1], u[i]);
      sum += smoothedPiece(x, spread, -b, -a, -u[i], -u[i - 1]);
      if (!both) {
        sum += smoothedPiece(x, spread, 2.0 - b, 2.0 - a, u[i], u[i - 1]);
        sum += smoothedPiece(x, spread, a - 2.0, b - 2.0, -u[i - 1], -u[i]);
      }
    }
  }
  return sum;
}

// C = integral of u0 psi / integral of u0, by Simpson's rule on each piece (exact: the
// integrand is a cubic there).
double meanExcessTime(const InitialExcess& excess) {
  const bool both = excess.bothFacesDrain();
  const auto psi = [both](double x) { return both ? x * (1.0 - x) / 2.0 : x - x * x / 2.0; };
  const auto& z = excess.positions();
  const auto& u = excess.values();
  double sum = 0.0;
  for (std::size_t i = 1; i < z.size(); ++i) {
    const double middle = (z[i - 1] + z[i]) / 2.0;
    const double atMiddle = (u[i - 1] + u[i]) / 2.0;
    sum += (z[i] - z[i - 1]) / 6.0 *
           (u[i - 1] * psi(z[i - 1]) + 4.0 * atMiddle * psi(middle) + u[i] * psi(z[i]));
  }
  return sum / excess.integral();
}

// The integral of the degree over Tv up to tau while the faces act alone:
// scale [4 a tau^(3/2)/(3 sqrt(pi)) + b tau^2/2] per drained face over the integral of u0.
double shortTimeIntegral(const InitialExcess& excess, double tau) {
  double released = 0.0;
  for (const FaceLine& face : drainedFaces(excess)) {
    released += 4.0 * face.value * tau * std::sqrt(tau) * kInverseSqrtPi / 3.0 +
                face.slope * tau * tau / 2.0;
  }
  return excess.timeFactorScale() * released / excess.integral();
}

// I(Tv) - Tv + scale C: what the integrated degree has still to gain on Tv - scale C, the
// modes' scale sum of A B exp(-k^2 tau)/k^2 over the integral of u0. A ramp's degree after Tc
// takes the difference of two of these rather than of two integrals, which would lose Tc
// against a Tv very much larger.
double outstandingIntegral(const InitialExcess& excess, double tv) {
  const double scale = excess.timeFactorScale();
  const double tau = tauOf(excess, tv);
  if (tau <= shortTimeLimit(excess)) {
    return shortTimeIntegral(excess, tau) - tv + scale * meanExcessTime(excess);
  }
  double remaining = 0.0;
  forEachMode(excess, tau, [&](const Mode& mode, double coefficient, double decay) {
    remaining += coefficient * mode.faceIntegral * decay / (mode.number * mode.number);
  });
  return scale * remaining / excess.integral();
}

}  // namespace

double averageDegree(const InitialExcess& excess, double tv) {
  if (!(tv >= 0.0)) return kNaN;
  if (tv == kInfinity) return 1.0;
  const double tau = tauOf(excess, tv);
  if (tau <= shortTimeLimit(excess)) {
    double released = 0.0;
    for (const FaceLine& face : drainedFaces(excess)) {
      released += 2.0 * face.value * std::sqrt(tau) * kInverseSqrtPi + face.slope * tau;
    }
    return released / excess.integral();
  }
  double remaining = 0.0;
  forEachMode(excess, tau, [&](const Mode& mode, double coefficient, double decay) {
    remaining += coefficient * mode.faceIntegral * decay;
  });
  return 1.0 - remaining / excess.integral();
}

double excessPorePressure(const InitialExcess& excess, double depth, double tv) {
  const double position = excess.positionOf(depth);
  if (!(tv >= 0.0) || position != position) return kNaN;
  if (tv == 0.0) return excess.valueAt(position);
  if (tv == kInfinity) return 0.0;
  const double tau = tauOf(excess, tv);
  if (tau == 0.0) return excess.valueAt(position);  // Tv / 4 below the least double
  if (tau < kImageTimeLimit) return pressureByImages(excess, position, tau);
  double sum = 0.0;
  forEachMode(excess, tau, [&](const Mode& mode, double coefficient, double decay) {
    sum += coefficient * elementary::sin(mode.number * position) * decay;
  });
  return sum;
}

double integratedDegree(const InitialExcess& excess, double tv) {
  if (!(tv >= 0.0)) return kNaN;
  if (tv == kInfinity) return kInfinity;
  const double tau = tauOf(excess, tv);
  if (tau <= shortTimeLimit(excess)) return shortTimeIntegral(excess, tau);
  return tv - excess.timeFactorScale() * meanExcessTime(excess) + outstandingIntegral(excess, tv);
}

double rampAverageDegree(const InitialExcess& excess, double tv, double tc) {
  if (!(tv >= 0.0) || !(tc >= 0.0) || tc == kInfinity) return kNaN;
  if (tc == 0.0) return averageDegree(excess, tv);
  if (tv == kInfinity) return 1.0;
  if (tv <= tc) return integratedDegree(excess, tv) / tc;
  return 1.0 - (outstandingIntegral(excess, tv - tc) - outstandingIntegral(excess, tv)) / tc;
}

double timeFactorForDegree(const InitialExcess& excess, double degree) {
  return timeFactorReaching([&excess](double tv) { return averageDegree(excess, tv); }, degree);
}

double rampTimeFactorForDegree(const InitialExcess& excess, double degree, double tc) {
  if (!(tc >= 0.0) || tc == kInfinity) return kNaN;
  return timeFactorReaching([&](double tv) { return rampAverageDegree(excess, tv, tc); }, degree);
}

}  // namespace veldor::consolidation
