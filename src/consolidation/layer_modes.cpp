#include "consolidation/layer_modes.h"

#include "consolidation/error_function.h"
#include "elementary/elementary.h"

namespace veldor::consolidation {
namespace {

constexpr double kHalfPi = kPi / 2.0;

double cosine(double x) { return elementary::sin(x + kHalfPi); }

}  // namespace

Mode modeOf(const InitialExcess& excess, int index) {
  if (!excess.bothFacesDrain()) {
    const double number = (2 * index + 1) * kHalfPi;
    return {number, 1.0 / number};
  }
  const int n = index + 1;
  const double number = n * kPi;
  return {number, n % 2 == 1 ? 2.0 / number : 0.0};
}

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

}  // namespace veldor::consolidation
