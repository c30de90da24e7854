#pragma once

#include <array>
#include <vector>

#include "html/contour_bands.h"

namespace veldor::html {

using Triangle = std::array<int, 3>;

// The Delaunay triangulation of plan positions: triangles of indices into sites, counter-
// clockwise, whose circumcircles hold no other site. A site that repeats an earlier one is left
// out; sites that all lie on one line give no triangle.
std::vector<Triangle> delaunayTriangles(const std::vector<PlanXY>& sites);

}  // namespace veldor::html
