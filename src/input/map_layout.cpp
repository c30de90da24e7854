#include "input/map_layout.h"

#include <cmath>

#include "elementary/elementary.h"

namespace veldor {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = kPi / 180.0;

struct Turn {
  double cos;
  double sin;
};

// cos and sin of an angle in degrees. std::fmod is exact, so the reduction to [0, 360) and
// then to a quarter turn and an angle below 90 degrees gives the same bits everywhere.
Turn turnOf(double degrees) {
  double reduced = std::fmod(degrees, 360.0);
  if (reduced < 0.0) reduced += 360.0;
  int quarter = 0;
  while (reduced >= 90.0 && quarter < 3) {
    reduced -= 90.0;
    ++quarter;
  }
  const double s = reduced == 0.0 ? 0.0 : elementary::sin(reduced * kRadiansPerDegree);
  const double c = reduced == 0.0 ? 1.0 : elementary::sin((90.0 - reduced) * kRadiansPerDegree);
  switch (quarter) {
    case 1:
      return {-s, c};
    case 2:
      return {-c, -s};
    case 3:
      return {s, -c};
    default:
      return {c, s};
  }
}

}  // namespace

std::int64_t mapPointCount(const MapRequest& map) {
  if (map.kind == kMapList) return static_cast<std::int64_t>(map.points.size());
  if (map.countX < 1 || map.countY < 1) return 0;
  return static_cast<std::int64_t>(map.countX) * map.countY;
}

MapLayout::MapLayout(const MapRequest& map) : map_(map), count_(mapPointCount(map)) {
  if (map.kind == kMapList) {
    columns_ = static_cast<std::int32_t>(count_);
    rows_ = 1;
    return;
  }
  columns_ = map.countX;
  rows_ = map.countY;
  const Turn turn = turnOf(map.rotation);
  cos_ = turn.cos;
  sin_ = turn.sin;
}

MapPosition MapLayout::at(std::int64_t k) const {
  if (map_.kind == kMapList) {
    const PlanVertex& point = map_.points[static_cast<std::size_t>(k)];
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
  }
  const auto i = static_cast<double>(k % columns_);
  const auto j = static_cast<double>(k / columns_);
  const double alongX = i * map_.spacingX;
  const double alongY = j * map_.spacingY;
  const double x = map_.originX + alongX * cos_ - alongY * sin_;
  const double y = map_.originY + alongX * sin_ + alongY * cos_;
  return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace veldor
