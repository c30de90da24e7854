#include "monitoring/normal_equations.h"

#include <cmath>

namespace veldor::monitoring {
namespace {

constexpr double kSmallestPivot = 1e-13;  // of the diagonal entry, relative

}  // namespace

std::optional<std::vector<double>> choleskyFactor(std::span<const double> matrix,
                                                  std::size_t order) {
  std::vector<double> factor(order * order, 0.0);
  for (std::size_t j = 0; j < order; ++j) {
    double pivot = matrix[j * order + j];
    for (std::size_t k = 0; k < j; ++k) pivot -= factor[j * order + k] * factor[j * order + k];
    if (!(pivot > kSmallestPivot * matrix[j * order + j]) || !std::isfinite(pivot)) {
      return std::nullopt;
    }
    const double diagonal = std::sqrt(pivot);
    factor[j * order + j] = diagonal;
    for (std::size_t i = j + 1; i < order; ++i) {
      double entry = matrix[i * order + j];
      for (std::size_t k = 0; k < j; ++k) entry -= factor[i * order + k] * factor[j * order + k];
      factor[i * order + j] = entry / diagonal;
    }
  }
  return factor;
}

std::vector<double> choleskySolve(std::span<const double> factor, std::size_t order,
                                  std::span<const double> right) {
  std::vector<double> x(right.begin(), right.end());
  for (std::size_t i = 0; i < order; ++i) {
    for (std::size_t k = 0; k < i; ++k) x[i] -= factor[i * order + k] * x[k];
    x[i] /= factor[i * order + i];
  }
  for (std::size_t i = order; i-- > 0;) {
    for (std::size_t k = i + 1; k < order; ++k) x[i] -= factor[k * order + i] * x[k];
    x[i] /= factor[i * order + i];
  }
  return x;
}

std::vector<double> inverseDiagonal(std::span<const double> factor, std::size_t order) {
  std::vector<double> diagonal(order);
  std::vector<double> unit(order, 0.0);
  for (std::size_t j = 0; j < order; ++j) {
    unit[j] = 1.0;
    diagonal[j] = choleskySolve(factor, order, unit)[j];
    unit[j] = 0.0;
  }
  return diagonal;
}

}  // namespace veldor::monitoring
