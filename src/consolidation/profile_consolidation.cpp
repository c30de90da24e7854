#include "consolidation/profile_consolidation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "consolidation/error_function.h"
#include "consolidation/layer_modes.h"
#include "consolidation/monotone_inverse.h"
#include "consolidation/pressure_images.h"
#include "elementary/double_functions.h"
#include "elementary/elementary.h"

namespace veldor::consolidation {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kShortTimeDivisor = 166.0;  // 4 * kLastDecay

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

// phi(zeta) = integral of g(zeta, xi) u0(xi) over xi, the integral of u over all time (in
// tau): g = min(zeta, xi) for one drained face, min(zeta, xi) (1 - max(zeta, xi)) for two.
// The pieces are split at zeta; Simpson's rule is exact on each part (a quadratic there).
double lifetimePressure(const InitialExcess& excess, double position) {
  const bool both = excess.bothFacesDrain();
  const auto green = [&](double xi) {
    const double near = std::min(position, xi);
    return both ? near * (1.0 - std::max(position, xi)) : near;
  };
  const auto& z = excess.positions();
  double sum = 0.0;
  const auto part = [&](double a, double b) {
    if (b <= a) return;
    const double middle = (a + b) / 2.0;
    sum += (b - a) / 6.0 *
           (green(a) * excess.valueAt(a) + 4.0 * green(middle) * excess.valueAt(middle) +
            green(b) * excess.valueAt(b));
  };
  for (std::size_t i = 1; i < z.size(); ++i) {
    if (position > z[i - 1] && position < z[i]) {
      part(z[i - 1], position);
      part(position, z[i]);
    } else {
      part(z[i - 1], z[i]);
    }
  }
  return sum;
}

// The integral of u over tau' from tau to infinity at zeta: the modes' A sin(k zeta)
// exp(-k^2 tau)/k^2, or phi less the images' integral up to tau at short times.
double outstandingPressure(const InitialExcess& excess, double position, double tau) {
  if (tau < kImageTimeLimit) {
    const double elapsed = tau > 0.0 ? pressureIntegralByImages(excess, position, tau) : 0.0;
    return lifetimePressure(excess, position) - elapsed;
  }
  double sum = 0.0;
  forEachMode(excess, tau, [&](const Mode& mode, double coefficient, double decay) {
    sum +=
        coefficient * elementary::sin(mode.number * position) * decay / (mode.number * mode.number);
  });
  return sum;
}

// The integral of u over tau' from 0 to tau at zeta.
double elapsedPressure(const InitialExcess& excess, double position, double tau) {
  if (tau == 0.0) return 0.0;
  if (tau < kImageTimeLimit) return pressureIntegralByImages(excess, position, tau);
  return lifetimePressure(excess, position) - outstandingPressure(excess, position, tau);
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

double rampExcessPorePressure(const InitialExcess& excess, double depth, double tv, double tc) {
  const double position = excess.positionOf(depth);
  if (!(tv >= 0.0) || !(tc >= 0.0) || tc == kInfinity || position != position) return kNaN;
  if (tc == 0.0) return excessPorePressure(excess, depth, tv);
  if (tv == kInfinity) return 0.0;
  const double scale = excess.timeFactorScale();
  if (tv <= tc) return scale * elapsedPressure(excess, position, tauOf(excess, tv)) / tc;
  return scale *
         (outstandingPressure(excess, position, tauOf(excess, tv - tc)) -
          outstandingPressure(excess, position, tauOf(excess, tv))) /
         tc;
}

double timeFactorForDegree(const InitialExcess& excess, double degree) {
  return timeFactorReaching([&excess](double tv) { return averageDegree(excess, tv); }, degree);
}

double rampTimeFactorForDegree(const InitialExcess& excess, double degree, double tc) {
  if (!(tc >= 0.0) || tc == kInfinity) return kNaN;
  return timeFactorReaching([&](double tv) { return rampAverageDegree(excess, tv, tc); }, degree);
}

}  // namespace veldor::consolidation
