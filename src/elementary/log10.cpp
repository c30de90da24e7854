#include "elementary/elementary.h"
#include "elementary/log_series.h"
#include "elementary/round_to_float.h"

namespace veldor::elementary {

namespace {

constexpr dd::Pair<double> kTwoOverLnTen{0.8685889638065036, 2.19663930043353e-17};
constexpr dd::Pair<double> kLog10Two{0.3010299956639812, -2.8037281277851704e-18};

// log10(x) in double-double for the arguments whose double value lies too near a midpoint
// between two floats (all positive and finite: special values never come near one): the reduction
// of log10OfFloat, then atanh(s) by its Taylor series (f + 2 is exact for a float's mantissa).
float preciseLog10(float x) {
  const logseries::Reduced reduced = logseries::reduce(static_cast<double>(x));
  const double e = reduced.exponent;
  const double f = reduced.mantissa - 1.0;  // exact, and so is f + 2
  const dd::Pair<double> s = dd::divide(dd::Pair<double>{f, 0.0}, dd::Pair<double>{f + 2.0, 0.0});
  const dd::Pair<double> atanhS = logseries::atanh(s, dd::multiply(s, s));
  const dd::Pair<double> logMantissa = dd::multiply(atanhS, kTwoOverLnTen);
  return roundToFloat(dd::add(dd::multiply(kLog10Two, e), logMantissa));
}

}  // namespace

float log10(float x) {
  const double approximation = kernels::log10OfFloat(static_cast<double>(x));
  if (!kernels::nearFloatMidpoint(approximation)) return static_cast<float>(approximation);
  return preciseLog10(x);
}

}  // namespace veldor::elementary
