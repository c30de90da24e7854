#pragma once

#include <cstdint>

#include "model/map_request.h"

namespace veldor {

// A map point's plan position, rounded to float as a settlement point's position is.
struct MapPosition {
  float x;
  float y;
};

// The plan positions of a map's points in row-major order (i fastest): grid point j*countX+i
// lies at origin + i*spacingX*(cos r, sin r) + j*spacingY*(-sin r, cos r), r the rotation,
// computed in double with the engine's own sine and rounded once to float; a list's points
// are its vertices rounded to float. The rotation is reduced to [0, 360) degrees and to its
// quarter turn before it becomes radians, so that multiples of 90 degrees turn exactly.
class MapLayout {
 public:
  // The layout refers to map, which must outlive it.
  explicit MapLayout(const MapRequest& map);
  explicit MapLayout(const MapRequest&& map) = delete;

  std::int64_t count() const { return count_; }
  // Nodes along the grid's x and y axes; a list's count by 1.
  std::int32_t columns() const { return columns_; }
  std::int32_t rows() const { return rows_; }
  // The position of point k (0-based), 0 <= k < count().
  MapPosition at(std::int64_t k) const;

 private:
  const MapRequest& map_;
  std::int64_t count_ = 0;
  std::int32_t columns_ = 0;
  std::int32_t rows_ = 0;
  double cos_ = 1.0;
  double sin_ = 0.0;
};

// The number of points a map asks for (countX * countY, or the list's length), 0 for counts
// below 1; computed in 64 bits so that no count overflows.
std::int64_t mapPointCount(const MapRequest& map);

}  // namespace veldor
