#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/plan_vertex.h"

namespace veldor {

// How a map lays out its points (MapRequest::kind).
inline constexpr std::int32_t kMapGrid = 1;  // a regular grid, possibly rotated
inline constexpr std::int32_t kMapList = 2;  // a list of plan points

// A named line across the map along which a section of it is drawn; nothing is computed for
// it beyond the map itself.
struct MapSection {
  std::string id;  // at most kMapSectionIdLength characters, unique within the map
  PlanVertex from{};
  PlanVertex to{};
};

// Final settlements wanted at many plan points beyond the problem's own: a grid of countX by
// countY nodes from origin, spacingX apart along the grid's x axis and spacingY apart along
// its y axis, the grid's x axis turned `rotation` degrees counter-clockwise from the plan's X
// axis; or a list of points. Every point starts at startLayer. In the problem's length unit.
struct MapRequest {
  std::int32_t kind = kMapGrid;
  double originX = 0.0;
  double originY = 0.0;
  double spacingX = 0.0;
  double spacingY = 0.0;
  std::int32_t countX = 0;
  std::int32_t countY = 0;
  double rotation = 0.0;
  std::vector<PlanVertex> points;  // a list's points
  std::int32_t startLayer = 1;
  std::vector<MapSection> sections;
};

// The most points a map may have: the settlements alone take 8 bytes each (128 MiB here).
inline constexpr std::int64_t kMostMapPoints = 16777216;
inline constexpr std::size_t kMapSectionIdLength = 16;

}  // namespace veldor
