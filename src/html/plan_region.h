#pragma once

#include <vector>

#include "html/contour_bands.h"
#include "html/page_data.h"

namespace veldor::html {

struct PlanBox {
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  bool empty = true;

  void include(double x, double y);
  double width() const { return xMax - xMin; }
  double height() const { return yMax - yMin; }
};

// The corners of a rectangle turned so that its xLength side has the plan slope of the
// area: c1 (-hx, -hy), c2 (+hx, -hy), c3 (+hx, +hy), c4 (-hx, +hy) on its own axes.
std::vector<PlanXY> rectangleCorners(const LoadedAreaView& area);

// Everything drawn in plan: areas, pile footprints and settlement points.
PlanBox drawnRegion(const PageData& page);

// The region of the loads only; empty when there is none.
PlanBox loadedRegion(const PageData& page);

// The box grown on every side by a fraction of its larger side, and by at least minimum.
PlanBox withMargin(const PlanBox& box, double fraction, double minimum);

// A regular grid over the box at a round spacing (1, 2, 2.5 or 5 times a power of ten), with
// at most maxIntervals intervals along its larger side and at most maxNodes nodes, its nodes
// on multiples of the spacing. Values are left empty.
GridField gridOver(const PlanBox& box, int maxIntervals, int maxNodes);

}  // namespace veldor::html
