#pragma once

#include <cstddef>
#include <vector>

namespace veldor {

// Solves the n x n system A x = b in place (A row by row, b becoming x) by Gaussian
// elimination with partial pivoting; the same operations in the same order everywhere.
// Returns false, leaving b undefined, when a pivot is zero or not finite (a singular system).
bool solveDenseSystem(std::vector<double>& matrix, std::vector<double>& values, std::size_t n);

}  // namespace veldor
