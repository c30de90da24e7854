#pragma once

#include <vector>

#include "html/contour_bands.h"
#include "html/map_surface.h"

namespace veldor::html {

// One connected part of a band: its outline counter-clockwise and its holes clockwise, each
// ring given once (not closed by repeating its first vertex).
struct BandArea {
  Polygon outer;
  std::vector<Polygon> holes;
};

// The part of the map where the field lies between two levels, as whole areas: the triangles'
// pieces of the band merged, so that the count of rings and vertices follows the contours, not
// the count of cells.
struct BandOutline {
  float lower;
  float upper;
  std::vector<BandArea> areas;
};

// The bands between consecutive levels on the surface's triangles, each boundary exact for a
// plane field. A value on a level belongs to the bands on both sides; a flat part at a level
// goes to the band above it (below it at the highest level). Triangles with a corner without
// settlement fall in no band.
std::vector<BandOutline> bandOutlines(const MapSurface& surface, const std::vector<float>& levels);

// Twice the signed area of a ring: positive counter-clockwise.
double twiceSignedArea(const Polygon& ring);

}  // namespace veldor::html
