/*
 * Works out, in world units, which region a plan shows and the regular grid laid over it.
 * drawnRegion grows a PlanBox over every load and point. planFrame adds a margin, or falls back to
 * a fixed frame when nothing is drawn. gridOver picks the grid spacing from the round values that
 * roundSpacing produces. smallestLoadSide also sizes the point markers of the plan view.
 */
#include "html/plan_region.h"

#include <algorithm>
#include <cmath>

#include "html/drawn_shapes.h"
#include "model/rectangle_corners.h"

namespace veldor::html {

namespace {

constexpr double kFrameMargin = 0.08;

// Returns the smallest of 1, 2, 2.5, 5 or 10 times a power of ten that is not below raw, which
// must be above zero: 0.37 gives 0.5, and 0.7 gives 1. The 1e-9 tolerance keeps a raw value that
// is already round, but carries a rounding error, on its own value.
double roundSpacing(double raw) {
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double mantissa : {1.0, 2.0, 2.5, 5.0}) {
    if (mantissa * power >= raw * (1.0 - 1e-9)) return mantissa * power;
  }
  return 10.0 * power;
}

// smallest at 0 means no side has been seen yet; sides of zero are skipped.
void takeShorter(double a, double b, double& smallest) {
  for (double side : {std::fabs(a), std::fabs(b)}) {
    if (side > 0 && (smallest == 0 || side < smallest)) smallest = side;
  }
}

// A circle adds its bounding square, a rectangle its turned corners, and a pile group its
// axis-aligned footprint.
void includeLoads(const PageData& page, PlanBox& box) {
  for (const LoadedAreaView& area : page.areas) {
    if (area.shape == AreaShape::kCircle) {
      const double r = 0.5 * std::fabs(area.xLength);
      box.include(area.x - r, area.y - r);
      box.include(area.x + r, area.y + r);
    } else {
      for (const PlanXY& c : rectangleCorners(area)) box.include(c.x, c.y);
    }
  }
  for (const PileGroupView& pile : page.piles) {
    box.include(pile.x - 0.5 * std::fabs(pile.xLength), pile.y - 0.5 * std::fabs(pile.yLength));
    box.include(pile.x + 0.5 * std::fabs(pile.xLength), pile.y + 0.5 * std::fabs(pile.yLength));
  }
  for (const DrawnLoadView& drawn : page.drawnLoads) {
    for (const PlanXY& p : extentPoints(drawn.load)) box.include(p.x, p.y);
  }
}

}  // namespace

void PlanBox::include(double x, double y) {
  // The first point sets the box outright, so the default bounds of 0 never mix into it.
  if (empty) {
    xMin = xMax = x;
    yMin = yMax = y;
    empty = false;
    return;
  }
  xMin = std::min(xMin, x);
  xMax = std::max(xMax, x);
  yMin = std::min(yMin, y);
  yMax = std::max(yMax, y);
}

std::vector<PlanXY> rectangleCorners(const LoadedAreaView& area) {
  const auto corners =
      rectangleCornersOf<PlanXY, double>(area.x, area.y, area.xLength, area.yLength, area.slope);
  return {corners.begin(), corners.end()};
}

PlanBox drawnRegion(const PageData& page) {
  PlanBox box;
  includeLoads(page, box);
  for (const PointView& point : page.points) box.include(point.x, point.y);
  return box;
}

PlanBox withMargin(const PlanBox& box, double fraction, double minimum) {
  if (box.empty) return box;
  // A box of 10 by 4 with fraction 0.08 grows by 0.8 on every side.
  const double margin = std::max(fraction * std::max(box.width(), box.height()), minimum);
  PlanBox grown = box;
  grown.xMin -= margin;
  grown.xMax += margin;
  grown.yMin -= margin;
  grown.yMax += margin;
  return grown;
}

PlanBox planFrame(const PageData& page) {
  const PlanBox drawn = drawnRegion(page);
  if (drawn.empty) {
    PlanBox box;
    box.include(-5, -5);
    box.include(5, 5);
    return box;
  }
  // A single point still gets one length unit around it.
  return withMargin(drawn, kFrameMargin, drawn.width() + drawn.height() > 0 ? 0.0 : 1.0);
}

double smallestLoadSide(const PageData& page) {
  double smallest = 0;
  for (const LoadedAreaView& area : page.areas) {
    // A circle passes its diameter as both sides.
    takeShorter(area.xLength, area.shape == AreaShape::kCircle ? area.xLength : area.yLength,
                smallest);
  }
  for (const PileGroupView& pile : page.piles) takeShorter(pile.xLength, pile.yLength, smallest);
  return smallest;
}

double roundSpacingAtMost(double value) {
  // Starts from the power of ten itself and keeps the largest multiple not above value, so 0.37
  // gives 0.25. Including 10 catches a value a hair below the next power, where log10 rounds down.
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  double best = power;
  for (double mantissa : {2.0, 2.5, 5.0, 10.0}) {
    if (mantissa * power <= value * (1.0 + 1e-9)) best = mantissa * power;
  }
  return best;
}

GridField gridOver(const PlanBox& box, double spacing, int maxNodes) {
  GridField grid;
  if (box.empty) return grid;
  // The floor of 1e-3 keeps the logarithm in roundSpacing defined and the step < side test
  // reachable when the box has no size.
  const double side = std::max({box.width(), box.height(), 1e-3});
  // Below a ten-thousandth of the box no grid would be affordable; stepping from there to
  // the box's own size takes a few dozen round values at most.
  for (double step = roundSpacing(std::max(spacing, 1e-4 * side));;
       step = roundSpacing(step * 1.01)) {
    // Node indices are whole multiples of the step that cover the box. The 1e-9 nudges stop a
    // bound lying on a multiple from gaining an extra node through rounding. Example: a box from 0
    // to 10 by 0 to 5 with spacing 0.3 starts at step 0.5, which gives 21 by 11 = 231 nodes. With
    // maxNodes 200 the next step, 1, gives 11 by 6 = 66.
    const double i0 = std::floor(box.xMin / step + 1e-9);
    const double i1 = std::ceil(box.xMax / step - 1e-9);
    const double j0 = std::floor(box.yMin / step + 1e-9);
    const double j1 = std::ceil(box.yMax / step - 1e-9);
    if ((i1 - i0 + 1) * (j1 - j0 + 1) > maxNodes && step < side) continue;
    grid.x0 = static_cast<float>(i0 * step);
    grid.y0 = static_cast<float>(j0 * step);
    grid.dx = grid.dy = static_cast<float>(step);
    grid.nx = static_cast<int>(i1 - i0) + 1;
    grid.ny = static_cast<int>(j1 - j0) + 1;
    return grid;
  }
}

}  // namespace veldor::html
