#include "consolidation/ramp_decay.h"

#include <limits>

#include "elementary/double_functions.h"

namespace veldor::consolidation {
namespace {

// (1 - e^-x)/x for x >= 0: 1 - x/2 + x^2/6 - ... below 1, summed until a term no longer
// changes the sum.
double meanDecay(double x) {
  if (!(x < 1.0)) return (1.0 - elementary::exponential(-x)) / x;
  double term = 1.0;
  double sum = 1.0;
  for (int n = 2;; ++n) {
    term *= -x / n;
    const double next = sum + term;
    if (next == sum) return sum;
    sum = next;
  }
}

}  // namespace

double rampMeanDecay(double rate, double time, double period) {
  if (!(rate >= 0.0 && time >= 0.0 && period >= 0.0)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (period == 0.0) return elementary::exponential(-rate * time);
  if (time < period) return time / period * meanDecay(rate * time);
  return elementary::exponential(-rate * (time - period)) * meanDecay(rate * period);
}

}  // namespace veldor::consolidation
