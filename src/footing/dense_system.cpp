#include "footing/dense_system.h"

#include <cmath>
#include <utility>

namespace veldor {

bool solveDenseSystem(std::vector<double>& matrix, std::vector<double>& values, std::size_t n) {
  const auto at = [&](std::size_t row, std::size_t column) -> double& {
    return matrix[row * n + column];
  };
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t pivot = k;
    for (std::size_t row = k + 1; row < n; ++row)
      if (std::abs(at(row, k)) > std::abs(at(pivot, k))) pivot = row;
    if (!(std::isfinite(at(pivot, k)) && at(pivot, k) != 0.0)) return false;
    if (pivot != k) {
      for (std::size_t column = k; column < n; ++column)
        std::swap(at(k, column), at(pivot, column));
      std::swap(values[k], values[pivot]);
    }
    for (std::size_t row = k + 1; row < n; ++row) {
      const double factor = at(row, k) / at(k, k);
      if (factor == 0.0) continue;
      for (std::size_t column = k + 1; column < n; ++column)
        at(row, column) -= factor * at(k, column);
      values[row] -= factor * values[k];
    }
  }
  for (std::size_t k = n; k-- > 0;) {
    double sum = values[k];
    for (std::size_t column = k + 1; column < n; ++column) sum -= at(k, column) * values[column];
    values[k] = sum / at(k, k);
  }
  return true;
}

}  // namespace veldor
