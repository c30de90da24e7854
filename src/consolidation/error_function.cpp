#include "consolidation/error_function.h"

#include <limits>

#include "elementary/double_functions.h"

namespace veldor::consolidation {
namespace {

constexpr double kSeriesLimit = 0.5;
constexpr double kUnderflow = 27.3;  // erfc(27.3) < 2^-1074

// erf(x) for |x| < 1/2: 2/sqrt(pi) sum (-1)^n x^(2n+1) / (n! (2n+1)).
double errorSeries(double x) {
  const double square = x * x;
  double power = x;  // (-1)^n x^(2n+1) / n!
  double sum = x;
  for (int n = 1;; ++n) {
    power = -power * square / n;
    const double next = sum + power / (2 * n + 1);
    if (next == sum) break;
    sum = next;
  }
  return 2.0 * kInverseSqrtPi * sum;
}

// F(x) = sqrt(pi) exp(x^2) erfc(x) for x >= 1/2: the continued fraction evaluated from its
// tail upwards, which keeps the rounding errors from growing; 16 + 160/x^2 levels bring its
// truncation error below 1e-17 (656 at x = 1/2, 16 from x = 12.7).
double erfcFraction(double x) {
  const double base = x * x + 0.5;
  const int levels = 16 + static_cast<int>(160.0 / (x * x));
  double tail = base + 2.0 * levels;
  for (int n = levels; n >= 1; --n) tail = base + 2.0 * (n - 1) - n * (2.0 * n - 1.0) / 2.0 / tail;
  return x / tail;
}

}  // namespace

// x^2 carried as h^2 + l(2h + l), h rounded to float so that h^2 is exact.
double gaussian(double x) {
  if (!(x * x < 1500.0)) return x == x ? 0.0 : x;  // beyond exp(-745), and infinities
  const double high = static_cast<double>(static_cast<float>(x));
  const double low = x - high;
  return elementary::exponential(-(high * high)) *
         elementary::exponential(-(low * (high + high + low)));
}

double complementaryErrorFunction(double x) {
  if (x != x) return x;
  if (x < 0.0) return 2.0 - complementaryErrorFunction(-x);
  if (x < kSeriesLimit) return 1.0 - errorSeries(x);
  if (x > kUnderflow) return 0.0;
  return gaussian(x) * kInverseSqrtPi * erfcFraction(x);
}

double errorFunction(double x) {
  if (x != x) return x;
  if (x < 0.0) return -errorFunction(-x);
  if (x < kSeriesLimit) return errorSeries(x);
  return 1.0 - complementaryErrorFunction(x);
}

double integratedComplementaryError(double x) {
  if (x != x) return x;
  if (x < kSeriesLimit) return gaussian(x) * kInverseSqrtPi - x * complementaryErrorFunction(x);
  if (x > kUnderflow) return 0.0;
  return gaussian(x) * kInverseSqrtPi * (1.0 - x * erfcFraction(x));
}

}  // namespace veldor::consolidation
