#pragma once

#include <optional>
#include <vector>

#include "html/contour_bands.h"
#include "html/page_data.h"
#include "html/point_triangulation.h"

namespace veldor::html {

// A settlement map as a field linear on triangles, in plan coordinates: a grid's cells split
// along the diagonal from node (i, j) to (i + 1, j + 1), as the plan's contours split theirs;
// a list's Delaunay triangles.
struct MapSurface {
  std::vector<PlanXY> node;   // in the map's order
  std::vector<double> value;  // non-finite where the map has no settlement
  int countX = 0, countY = 0;
  std::vector<Triangle> triangles;  // a list's, counter-clockwise; none for a grid
  PlanXY origin{0, 0};
  double spacingX = 0, spacingY = 0;
  double cosine = 1, sine = 0;  // of the grid's rotation

  bool grid() const { return countX >= 2 && countY >= 2; }
  double at(int i, int j) const { return value[static_cast<std::size_t>(j) * countX + i]; }
};

// Whether the map's data hangs together: a grid's counts match its settlements, its spacings
// are finite and not zero, its origin and rotation finite; a list gives a finite position for
// every settlement.
bool consistentMap(const MapView& map);

// The surface of a consistent map; an empty one (no nodes) for any other.
MapSurface mapSurface(const MapView& map);

// Band boundaries at round steps that enclose the map's finite settlements in about eight
// bands; none when no settlement is finite.
std::vector<float> mapLevels(const MapView& map);

// The settlement at a plan position: bilinear on a grid's cell, linear on a list's triangle;
// none outside the map or where a corner has no settlement.
std::optional<double> settlementAt(const MapSurface& surface, PlanXY at);

struct SectionSample {
  double distance;  // from the section's start
  std::optional<double> settlement;
};

// The settlement at count (>= 2) evenly spaced positions from a section's start to its end.
std::vector<SectionSample> sectionProfile(const MapSurface& surface, const MapSectionView& section,
                                          int count);

}  // namespace veldor::html
