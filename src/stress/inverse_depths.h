#pragma once

#include <cstdint>
#include <vector>

namespace veldor {

// 1 / (depth - elevation) in double at every depth point, one table for each loaded level
// that rectangles share. The rectangle lanes form the sides over the depth as products with
// it, the bits of the single-precision division wherever the quotient is of normal size
// (docs/vector_kernels.md, "Rectangles: the sides over the depth"); a level whose depths
// reach beyond 2^100 gets no table, since a side of 0.001 over such a depth would fall below
// the normal range.
class InverseDepthTables {
 public:
  InverseDepthTables(const float* depths, std::int32_t count);
  // The table of this level, or null.
  const double* at(float elevation);

 private:
  struct Table {
    float elevation;
    std::vector<double> inverses;
  };
  const float* depths_;
  std::int32_t count_;
  std::vector<Table> tables_;
};

}  // namespace veldor
