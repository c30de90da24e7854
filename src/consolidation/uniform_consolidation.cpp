#include "consolidation/uniform_consolidation.h"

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
constexpr double kIntegratedShortTimeLimit = 1.0 / 45.0;
constexpr double kMeanTime = 1.0 / 3.0;  // sum of 2/M^4, the integral of 1 - U
constexpr double kShortestSeriesTime = 1e-3;
constexpr double kLongestShortTime = 4.0;

bool badTime(double tv) { return !(tv >= 0.0); }

double modeNumber(int m) { return (2 * m + 1) * kHalfPi; }

double shortTimeIntegral(double tv) { return 4.0 * tv * std::sqrt(tv) * kInverseSqrtPi / 3.0; }

// I(Tv) - Tv + 1/3 = sum of 2/M^4 exp(-M^2 Tv): what the integrated degree has still to gain
// on Tv - 1/3. A ramp's degree after Tc takes the difference of two of these rather than of
// two integrals, which would lose Tc against a Tv very much larger.
double outstandingIntegral(double tv) {
  if (tv <= kIntegratedShortTimeLimit) return shortTimeIntegral(tv) - tv + kMeanTime;
  double sum = 0.0;
  for (int m = 0;; ++m) {
    const double mode = modeNumber(m);
    const double square = mode * mode;
    const double next = sum + 2.0 / (square * square) * elementary::exponential(-square * tv);
    if (next == sum) break;
    sum = next;
  }
  return sum;
}

}  // namespace

double averageDegreeBySeries(double tv) {
  if (!(tv >= kShortestSeriesTime)) return kNaN;
  double sum = 0.0;
  for (int m = 0;; ++m) {
    const double mode = modeNumber(m);
    const double square = mode * mode;
    const double next = sum + 2.0 / square * elementary::exponential(-square * tv);
    if (next == sum) break;
    sum = next;
  }
  return 1.0 - sum;
}

double averageDegreeShortTime(double tv) {
  if (badTime(tv) || tv > kLongestShortTime) return kNaN;
  const double root = std::sqrt(tv);
  if (root == 0.0) return 0.0;
  double images = 0.0;
  for (int n = 1;; ++n) {
    const double term = integratedComplementaryError(n / root);
    const double next = n % 2 == 1 ? images - term : images + term;
    if (next == images) break;
    images = next;
  }
  return 2.0 * root * kInverseSqrtPi + 4.0 * root * images;
}

double averageDegree(double tv) {
  return tv < kUniformShortTimeLimit ? averageDegreeShortTime(tv) : averageDegreeBySeries(tv);
}

double excessPorePressureBySeries(double z, double tv) {
  if (!(tv >= kShortestSeriesTime) || !(z >= 0.0 && z <= 1.0)) return kNaN;
  double sum = 0.0;
  for (int m = 0;; ++m) {
    const double mode = modeNumber(m);
    const double size = 2.0 / mode * elementary::exponential(-mode * mode * tv);
    if (sum + size == sum) break;
    sum += size * elementary::sin(mode * z);
  }
  return sum;
}

double excessPorePressureShortTime(double z, double tv) {
  if (badTime(tv) || tv > kLongestShortTime || !(z >= 0.0 && z <= 1.0)) return kNaN;
  const double spread = 2.0 * std::sqrt(tv);
  if (spread == 0.0) return 1.0;
  double sum = errorFunction(z / spread) - complementaryErrorFunction((2.0 - z) / spread);
  for (int n = 1;; ++n) {
    const double pair = complementaryErrorFunction((2 * n + z) / spread) +
                        complementaryErrorFunction((2 * n + 2 - z) / spread);
    const double next = n % 2 == 1 ? sum + pair : sum - pair;
    if (next == sum) break;
    sum = next;
  }
  return sum;
}

double excessPorePressure(double z, double tv) {
  if (tv == 0.0 && z >= 0.0 && z <= 1.0) return 1.0;
  return tv < kUniformShortTimeLimit ? excessPorePressureShortTime(z, tv)
                                     : excessPorePressureBySeries(z, tv);
}

double integratedDegree(double tv) {
  if (badTime(tv)) return kNaN;
  if (tv == kInfinity) return kInfinity;
  if (tv <= kIntegratedShortTimeLimit) return shortTimeIntegral(tv);
  return tv - kMeanTime + outstandingIntegral(tv);
}

double rampAverageDegree(double tv, double tc) {
  if (badTime(tv) || !(tc >= 0.0) || tc == kInfinity) return kNaN;
  if (tc == 0.0) return averageDegree(tv);
  if (tv == kInfinity) return 1.0;
  if (tv <= tc) return integratedDegree(tv) / tc;
  return 1.0 - (outstandingIntegral(tv - tc) - outstandingIntegral(tv)) / tc;
}

double timeFactorForDegree(double degree) {
  return timeFactorReaching([](double tv) { return averageDegree(tv); }, degree);
}

double rampTimeFactorForDegree(double degree, double tc) {
  if (!(tc >= 0.0) || tc == kInfinity) return kNaN;
  return timeFactorReaching([tc](double tv) { return rampAverageDegree(tv, tc); }, degree);
}

}  // namespace veldor::consolidation
