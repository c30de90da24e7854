#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// Small symmetric positive definite systems, as the normal equations J^T J x = J^T r of a
// least-squares fit give them: matrices of order n held row by row in n*n doubles.
namespace veldor::monitoring {

// The lower Cholesky factor L of A = L L^T (its upper part 0); nothing when A is not
// positive definite, or so near to singular that a pivot falls to 1e-13 of its diagonal
// entry or below.
std::optional<std::vector<double>> choleskyFactor(std::span<const double> matrix,
                                                  std::size_t order);

// x with L L^T x = b.
std::vector<double> choleskySolve(std::span<const double> factor, std::size_t order,
                                  std::span<const double> right);

// The diagonal of (L L^T)^-1.
std::vector<double> inverseDiagonal(std::span<const double> factor, std::size_t order);

}  // namespace veldor::monitoring
