#include "footing/footing_cells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "elementary/elementary.h"

namespace veldor {

namespace {

ContactCell cellOf(std::vector<PlanVertex> outline) {
  ContactCell cell{std::move(outline), {}, 0.0, 0.0};
  cell.area = outlineArea(cell.outline);
  cell.centre = outlineCentroid(cell.outline);
  return cell;
}

// The contact pressure beneath a rigid footing rises steeply toward its edges, so the cells
// narrow toward them: step i of n across [-1, 1] at -cos(pi i / n) (Chebyshev's points), and
// ring i of n at sin(pi i / 2n) of the radius. The steps are symmetric about the centre.
double gradedStep(std::int32_t i, std::int32_t n) {
  if (2 * i > n) return -gradedStep(n - i, n);
  return -elementary::sin(std::numbers::pi * (0.5 - static_cast<double>(i) / n));
}

double rimStep(std::int32_t i, std::int32_t n) {
  return elementary::sin(0.5 * std::numbers::pi * i / n);
}

// A rectangle's cells along its own x and y.
std::array<std::int32_t, 2> rectangleCellCounts(const LoadedArea& area,
                                                const FootingSubdivision& subdivision) {
  const double shorter = std::min(area.xLength, area.yLength);
  const double longer = std::max(area.xLength, area.yLength);
  const auto along = static_cast<std::int32_t>(std::clamp(
      std::round(subdivision.across * longer / shorter), static_cast<double>(subdivision.across),
      static_cast<double>(subdivision.alongAtMost)));
  if (area.xLength >= area.yLength) return {along, subdivision.across};
  return {subdivision.across, along};
}

// Cells in rows along the rectangle's own x, from its corner at (-x, -y), turned to its slope.
std::vector<ContactCell> rectangleCells(const LoadedArea& area,
                                        const FootingSubdivision& subdivision) {
  const double xLength = area.xLength;
  const double yLength = area.yLength;
  const auto [nx, ny] = rectangleCellCounts(area, subdivision);
  const double slope = area.slope;
  const double cosine = 1.0 / std::sqrt(1.0 + slope * slope);
  const double sine = slope * cosine;
  const PlanVertex centre{area.x, area.y};
  const auto turned = [&](double u, double v) {
    return PlanVertex{centre.x + u * cosine - v * sine, centre.y + u * sine + v * cosine};
  };
  std::vector<ContactCell> cells;
  for (std::int32_t j = 0; j < ny; ++j) {
    const double v0 = 0.5 * yLength * gradedStep(j, ny);
    const double v1 = 0.5 * yLength * gradedStep(j + 1, ny);
    for (std::int32_t i = 0; i < nx; ++i) {
      const double u0 = 0.5 * xLength * gradedStep(i, nx);
      const double u1 = 0.5 * xLength * gradedStep(i + 1, nx);
      cells.push_back(cellOf({turned(u0, v0), turned(u1, v0), turned(u1, v1), turned(u0, v1)}));
    }
  }
  return cells;
}

// The point at angle 2 pi step / steps on the unit circle, `steps` a multiple of 4: the sines
// of the first quadrant, placed in the others by symmetry, so that the circle is exactly
// symmetric and the same on every platform.
PlanVertex unitCircleStep(std::int32_t step, std::int32_t steps) {
  const std::int32_t quarter = steps / 4;
  const std::int32_t within = step % quarter;
  const double sine = elementary::sin(2.0 * std::numbers::pi * within / steps);
  const double cosine = elementary::sin(2.0 * std::numbers::pi * (quarter - within) / steps);
  switch (step / quarter % 4) {
    case 1:
      return {-sine, cosine};
    case 2:
      return {-cosine, -sine};
    case 3:
      return {sine, -cosine};
    default:
      return {cosine, sine};
  }
}

// Ring sectors from the centre out, each counter-clockwise: its outer arc forward, its inner
// arc back (the innermost ring's cells meet at the centre).
std::vector<ContactCell> circleCells(const LoadedArea& area,
                                     const FootingSubdivision& subdivision) {
  const double radius = 0.5 * static_cast<double>(area.xLength);
  const PlanVertex centre{area.x, area.y};
  const std::int32_t steps = subdivision.sectors * subdivision.chords;
  const auto onCircle = [&](double r, std::int32_t step) {
    const PlanVertex unit = unitCircleStep(step, steps);
    return PlanVertex{centre.x + r * unit.x, centre.y + r * unit.y};
  };
  std::vector<ContactCell> cells;
  for (std::int32_t ring = 0; ring < subdivision.rings; ++ring) {
    const double inner = radius * rimStep(ring, subdivision.rings);
    const double outer = radius * rimStep(ring + 1, subdivision.rings);
    for (std::int32_t sector = 0; sector < subdivision.sectors; ++sector) {
      const std::int32_t first = sector * subdivision.chords;
      std::vector<PlanVertex> outline;
      for (std::int32_t s = first; s <= first + subdivision.chords; ++s)
        outline.push_back(onCircle(outer, s));
      if (ring == 0) {
        outline.push_back(centre);
      } else {
        for (std::int32_t s = first + subdivision.chords; s >= first; --s)
          outline.push_back(onCircle(inner, s));
      }
      cells.push_back(cellOf(std::move(outline)));
    }
  }
  return cells;
}

}  // namespace

double outlineArea(const std::vector<PlanVertex>& outline) {
  double twice = 0.0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const PlanVertex& a = outline[i];
    const PlanVertex& b = outline[(i + 1) % outline.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return 0.5 * twice;
}

PlanVertex outlineCentroid(const std::vector<PlanVertex>& outline) {
  // About the first vertex, so that far coordinates lose no digits.
  const PlanVertex origin = outline.front();
  double twice = 0.0;
  double sx = 0.0;
  double sy = 0.0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const PlanVertex& a = outline[i];
    const PlanVertex& b = outline[(i + 1) % outline.size()];
    const double ax = a.x - origin.x;
    const double ay = a.y - origin.y;
    const double bx = b.x - origin.x;
    const double by = b.y - origin.y;
    const double cross = ax * by - bx * ay;
    twice += cross;
    sx += (ax + bx) * cross;
    sy += (ay + by) * cross;
  }
  return {origin.x + sx / (3.0 * twice), origin.y + sy / (3.0 * twice)};
}

std::int32_t cellsPerRow(const LoadedArea& area, const FootingSubdivision& subdivision) {
  return area.shape == kCircle ? subdivision.sectors : rectangleCellCounts(area, subdivision)[0];
}

std::vector<ContactCell> footingCells(const LoadedArea& area,
                                      const FootingSubdivision& subdivision) {
  return area.shape == kCircle ? circleCells(area, subdivision) : rectangleCells(area, subdivision);
}

}  // namespace veldor
