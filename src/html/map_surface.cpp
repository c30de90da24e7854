/*
 * Turns a MapView into a MapSurface and reads settlements off it. mapSurface checks the map with
 * consistentMap. A grid gets rotated node positions and the rotation's cosine and sine; a list
 * gets its positions and their Delaunay triangles. settlementAt picks the bilinear grid path or
 * the triangle search, and sectionProfile samples it along a line. mapLevels chooses float band
 * boundaries from the finite settlements.
 */
#include "html/map_surface.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "elementary/elementary.h"

namespace veldor::html {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The cosine and sine of an angle in degrees, exact at the multiples of 90.
void turn(double degrees, double& cosine, double& sine) {
  // std::fmod keeps the sign of its argument, so a negative angle is moved into 0..360: -30
  // becomes 330.
  double reduced = std::fmod(degrees, 360.0);
  if (reduced < 0) reduced += 360.0;
  // The min keeps the quadrant at 3 when adding 360 to a tiny negative remainder rounds to exactly
  // 360.
  const int quadrant = std::min(static_cast<int>(reduced / 90.0), 3);
  const double angle = reduced - 90.0 * quadrant;
  const double s = elementary::sin(angle * (kPi / 180.0));
  // The cosine is taken as the sine of the complement so that angle 0 gives exactly 1 and 0. At 90
  // degrees, for example, quadrant 1 and angle 0 give cosine -0 and sine 1.
  const double c = elementary::sin((90.0 - angle) * (kPi / 180.0));
  const double cosines[4] = {c, -s, -c, s};
  const double sines[4] = {s, c, -s, -c};
  cosine = cosines[quadrant];
  sine = sines[quadrant];
}

std::optional<double> onGrid(const MapSurface& surface, PlanXY at) {
  const double dx = at.x - surface.origin.x;
  const double dy = at.y - surface.origin.y;
  // The offset from the origin is turned back by the rotation and divided by the spacing, giving
  // fractional grid indices: with no rotation, origin 0 and spacing 2, x = 3 gives fi = 1.5.
  const double fi = (dx * surface.cosine + dy * surface.sine) / surface.spacingX;
  const double fj = (dy * surface.cosine - dx * surface.sine) / surface.spacingY;
  constexpr double kSlack = 1e-9;  // of a cell: a position on the map's edge is on the map
  if (!(fi >= -kSlack && fi <= surface.countX - 1 + kSlack && fj >= -kSlack &&
        fj <= surface.countY - 1 + kSlack)) {
    return std::nullopt;
  }
  // Clamping to count - 2 puts a position on the far edge into the last cell: with countX 5 and fi
  // 4, i is 3 and tx is 1.
  const int i = std::clamp(static_cast<int>(std::floor(fi)), 0, surface.countX - 2);
  const int j = std::clamp(static_cast<int>(std::floor(fj)), 0, surface.countY - 2);
  const double tx = std::clamp(fi - i, 0.0, 1.0);
  const double ty = std::clamp(fj - j, 0.0, 1.0);
  // Bilinear blend of the cell's four corners; a non-finite corner makes the value non-finite even
  // at zero weight, so the check below returns none for the whole cell.
  const double value = (1 - ty) * ((1 - tx) * surface.at(i, j) + tx * surface.at(i + 1, j)) +
                       ty * ((1 - tx) * surface.at(i, j + 1) + tx * surface.at(i + 1, j + 1));
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> onTriangles(const MapSurface& surface, PlanXY at) {
  // The first triangle that contains the position wins; with the slack, a point on a shared edge
  // goes to whichever triangle comes first.
  for (const Triangle& t : surface.triangles) {
    const PlanXY& a = surface.node[t[0]];
    const PlanXY& b = surface.node[t[1]];
    const PlanXY& c = surface.node[t[2]];
    // twice is twice the signed area; triangles with zero area or clockwise order are skipped.
    const double twice = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (!(twice > 0)) continue;
    // Barycentric weights are the ratios of the sub-triangles' signed areas to the whole, summing
    // to 1.
    const double wa = ((b.x - at.x) * (c.y - at.y) - (c.x - at.x) * (b.y - at.y)) / twice;
    const double wb = ((c.x - at.x) * (a.y - at.y) - (a.x - at.x) * (c.y - at.y)) / twice;
    const double wc = 1 - wa - wb;
    constexpr double kSlack = -1e-9;
    if (wa < kSlack || wb < kSlack || wc < kSlack) continue;
    const double value =
        wa * surface.value[t[0]] + wb * surface.value[t[1]] + wc * surface.value[t[2]];
    if (!std::isfinite(value)) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

}  // namespace

bool consistentMap(const MapView& map) {
  if (map.grid()) {
    // The counts are multiplied as doubles, so large counts cannot overflow int.
    return static_cast<double>(map.countX) * map.countY ==
               static_cast<double>(map.settlement.size()) &&
           std::isfinite(map.spacingX) && map.spacingX != 0 && std::isfinite(map.spacingY) &&
           map.spacingY != 0 && std::isfinite(map.originX) && std::isfinite(map.originY) &&
           std::isfinite(map.rotation);
  }
  // A map that is not a grid must have both counts zero: counts of 3 and 0 are rejected here.
  if (map.countX != 0 || map.countY != 0) return false;
  if (map.x.size() != map.settlement.size() || map.y.size() != map.settlement.size()) return false;
  for (std::size_t k = 0; k < map.x.size(); ++k) {
    if (!std::isfinite(map.x[k]) || !std::isfinite(map.y[k])) return false;
  }
  return true;
}

MapSurface mapSurface(const MapView& map) {
  MapSurface surface;
  if (!consistentMap(map)) return surface;
  // Non-finite settlements are copied as they are and mark positions with no settlement.
  surface.value = map.settlement;
  if (map.grid()) {
    surface.countX = map.countX;
    surface.countY = map.countY;
    surface.origin = {map.originX, map.originY};
    surface.spacingX = map.spacingX;
    surface.spacingY = map.spacingY;
    turn(map.rotation, surface.cosine, surface.sine);
    surface.node.reserve(static_cast<std::size_t>(map.countX) * map.countY);
    // The nodes are row-major with i fastest, matching MapSurface::at.
    for (int j = 0; j < map.countY; ++j) {
      for (int i = 0; i < map.countX; ++i) {
        const double u = i * map.spacingX;
        const double v = j * map.spacingY;
        // Each node is the origin plus its offset (u, v) turned by the rotation.
        surface.node.push_back({map.originX + u * surface.cosine - v * surface.sine,
                                map.originY + u * surface.sine + v * surface.cosine});
      }
    }
    return surface;
  }
  for (std::size_t k = 0; k < map.x.size(); ++k) surface.node.push_back({map.x[k], map.y[k]});
  surface.triangles = delaunayTriangles(surface.node);
  return surface;
}

std::vector<float> mapLevels(const MapView& map) {
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (double s : map.settlement) {
    if (!std::isfinite(s)) continue;
    low = std::min(low, s);
    high = std::max(high, s);
  }
  // low exceeds high only when no settlement is finite, since both start at the opposite
  // infinities.
  if (low > high) return {};
  // The levels are floats: the lowest at or below every settlement, the highest at or above.
  float lowest = static_cast<float>(low);
  // Rounding to float can land above low; stepping one float down keeps lowest at or below every
  // settlement, and the same holds upward for highest.
  if (lowest > low) lowest = std::nextafter(lowest, -std::numeric_limits<float>::infinity());
  float highest = static_cast<float>(high);
  if (highest < high) highest = std::nextafter(highest, std::numeric_limits<float>::infinity());
  return bandLevels(lowest, highest, 8);
}

std::optional<double> settlementAt(const MapSurface& surface, PlanXY at) {
  // surface.grid() needs both counts to be at least 2, so a grid one node wide takes the triangle
  // path, has no triangles and gives none everywhere.
  if (surface.grid()) return onGrid(surface, at);
  return onTriangles(surface, at);
}

std::vector<SectionSample> sectionProfile(const MapSurface& surface, const MapSectionView& section,
                                          int count) {
  const double dx = section.toX - section.fromX;
  const double dy = section.toY - section.fromY;
  const double length = std::sqrt(dx * dx + dy * dy);
  std::vector<SectionSample> samples;
  for (int k = 0; k < count; ++k) {
    // t runs from 0 to 1 inclusive: with 201 samples it steps by 0.005, so the first sample is the
    // section's start and the last its end.
    const double t = static_cast<double>(k) / (count - 1);
    samples.push_back(
        {t * length, settlementAt(surface, {section.fromX + t * dx, section.fromY + t * dy})});
  }
  return samples;
}

}  // namespace veldor::html
