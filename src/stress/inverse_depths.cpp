#include "stress/inverse_depths.h"

#include <bit>

namespace veldor {

namespace {

constexpr float kDeepest = 0x1p100f;

}  // namespace

InverseDepthTables::InverseDepthTables(const float* depths, std::int32_t count)
    : depths_(depths), count_(count) {}

const double* InverseDepthTables::at(float elevation) {
  for (const Table& table : tables_) {
    if (std::bit_cast<std::uint32_t>(table.elevation) == std::bit_cast<std::uint32_t>(elevation)) {
      return table.inverses.empty() ? nullptr : table.inverses.data();
    }
  }
  Table table{elevation, std::vector<double>(static_cast<std::size_t>(count_))};
  for (std::int32_t k = 0; k < count_; ++k) {
    // The depth below the level exactly as the depth loop forms it, in single precision.
    const float z = depths_[k] - elevation;
    if (!(z <= kDeepest)) {
      table.inverses.clear();
      break;
    }
    table.inverses[static_cast<std::size_t>(k)] = 1.0 / static_cast<double>(z);
  }
  // Tables are never moved once handed out: the vector of tables only grows, and each
  // table's storage stays where it is when the outer vector reallocates.
  tables_.push_back(std::move(table));
  return tables_.back().inverses.empty() ? nullptr : tables_.back().inverses.data();
}

}  // namespace veldor
