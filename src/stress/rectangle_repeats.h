#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "stress/depth_kernels.h"

namespace veldor {

// Equal rectangles that stand alike beneath several settlement points (a regular layout of
// equal footings, points on a regular grid) give each of those points the same stress
// increases: the corner rectangles (their distances truncated to three decimals), the load
// and the loaded level fix them. The table computes each distinct rectangle-and-point pair
// once, as a column of the single-precision terms the depth loop adds, and hands the column
// to every pair alike. Adding a column is the depth loop's own addition of the same terms, so
// the stress increases keep their bits.
class RectangleRepeats {
 public:
  // The rectangle of load slot `slot` beneath point `point` (both from 0), or nothing when
  // that slot holds no rectangle.
  using PairOf =
      std::function<std::optional<RectangleBeneathPoint>(std::int32_t point, std::int32_t slot)>;

  // Looks for the repeats among points x slots pairs, each with depthCount depth points. The
  // table is kept only when it spares at least a tenth of the rectangle pairs and its columns
  // fit in kMostColumnBytes; otherwise every pair is left to the depth loop.
  RectangleRepeats(std::int32_t points, std::int32_t slots, std::int32_t depthCount,
                   const PairOf& pairOf);

  std::int32_t distinctCount() const { return static_cast<std::int32_t>(distinct_.size()); }
  // Fills the column of distinct pair d (0 to distinctCount - 1) with the given depth loop.
  template <typename AddRectangle>
  void fillColumn(std::int32_t d, const float* depths, const AddRectangle& addRectangle) {
    float* column = columns_.data() + static_cast<std::size_t>(d) * depthCount_;
    addRectangle(distinct_[static_cast<std::size_t>(d)], depths, column, depthCount_);
  }
  // The column the pair takes, or null when the depth loop computes the pair itself.
  const float* columnFor(std::int32_t point, std::int32_t slot) const;
  // The pairs served by a column computed for an earlier pair.
  std::int64_t reusedPairs() const { return reused_; }

  static constexpr std::size_t kMostColumnBytes = std::size_t{64} << 20;

 private:
  std::int32_t slots_;
  std::int32_t depthCount_;
  std::vector<RectangleBeneathPoint> distinct_;
  std::vector<std::int32_t> columnOfPair_;  // [point * slots + slot]; -1: no column
  std::vector<float> columns_;              // distinct x depthCount, zero where nothing is added
  std::int64_t reused_ = 0;
};

}  // namespace veldor
