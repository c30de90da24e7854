/*
 * Builds filled bands and level lines by taking the field as linear on triangles, two per grid
 * cell or the given triangles of scattered points. A triangle is clipped above a band's lower
 * level and then below its upper level, and the convex rest is kept as a polygon; a line takes the
 * two edge crossings of its level. On a grid, cells lying wholly in one band skip the clipping,
 * and neighbours in a row merge into one rectangle. bandLevels picks the round levels both are
 * meant to be given.
 */
#include "html/contour_bands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace veldor::html {

namespace {

// A plan point with the field's value there; between interpolates all three linearly.
struct Node {
  double x;
  double y;
  double f;
};

using Piece = std::vector<Node>;

// Smallest of 1, 2, 2.5, 5 or 10 times a power of ten not below raw. For raw 0.3: power 0.1, and
// 0.1, 0.2 and 0.25 fall short, so 0.5; the slack lets a raw already round keep its value.
double roundStep(double raw) {
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double mantissa : {1.0, 2.0, 2.5, 5.0}) {
    if (mantissa * power >= raw * (1.0 - 1e-9)) return mantissa * power;
  }
  return 10.0 * power;
}

// Called only on an edge whose ends lie on different sides of level, so b.f differs from a.f and t
// lies in [0, 1]; the new node's f is exactly level, so a later test at the same level counts it
// as inside.
Node between(const Node& a, const Node& b, double level) {
  const double t = (level - a.f) / (b.f - a.f);
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), level};
}

// The part of a convex piece where f >= level (keepAbove) or f <= level; the field is linear
// on the piece, so each cut lies on a straight line.
Piece clip(const Piece& piece, double level, bool keepAbove) {
  // Walks each edge from one node to the next, adding the crossing when the edge changes side and
  // then its end if that is inside; a piece wholly outside gives nothing, and one touching the
  // level only at a vertex gives fewer than three nodes.
  Piece out;
  auto inside = [&](const Node& n) { return keepAbove ? n.f >= level : n.f <= level; };
  for (std::size_t k = 0; k < piece.size(); ++k) {
    const Node& from = piece[k];
    const Node& to = piece[(k + 1) % piece.size()];
    const bool fromIn = inside(from);
    const bool toIn = inside(to);
    if (fromIn != toIn) out.push_back(between(from, to, level));
    if (toIn) out.push_back(to);
  }
  return out;
}

Polygon outline(const Piece& piece) {
  Polygon polygon;
  polygon.reserve(piece.size());
  for (const Node& n : piece) polygon.push_back({n.x, n.y});
  return polygon;
}

struct Cell {
  std::array<Node, 4> corner;  // (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1)
  double low;
  double high;

  // Both triangles share the diagonal from corner 0 to corner 2, so bands and lines use the same
  // split.
  std::array<Piece, 2> triangles() const {
    return {Piece{corner[0], corner[1], corner[2]}, Piece{corner[0], corner[2], corner[3]}};
  }
};

Cell cellAt(const GridField& field, int i, int j) {
  Cell cell{};
  const std::array<std::array<int, 2>, 4> offsets{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  for (std::size_t k = 0; k < 4; ++k) {
    const int ci = i + offsets[k][0];
    const int cj = j + offsets[k][1];
    // field.at(ci, cj) needs i + 1 < nx and j + 1 < ny, which the callers' loops keep.
    cell.corner[k] = {static_cast<double>(field.x0) + ci * static_cast<double>(field.dx),
                      static_cast<double>(field.y0) + cj * static_cast<double>(field.dy),
                      field.at(ci, cj)};
  }
  // The corners' least and greatest values let callers skip bands the cell cannot reach and find
  // cells wholly inside one.
  cell.low = cell.high = cell.corner[0].f;
  for (const Node& n : cell.corner) {
    cell.low = std::min(cell.low, n.f);
    cell.high = std::max(cell.high, n.f);
  }
  return cell;
}

// The part of a triangle within the band, unless it is no larger than minimumArea.
void addBandPiece(const Piece& triangle, ContourBand& band, double minimumArea) {
  // Fewer than three nodes left means the band only touches the triangle at a point or an edge.
  const Piece piece = clip(clip(triangle, band.lower, true), band.upper, false);
  if (piece.size() < 3) return;
  Polygon polygon = outline(piece);
  // minimumArea drops slivers left where a level grazes a triangle.
  if (polygonArea(polygon) > minimumArea) band.pieces.push_back(std::move(polygon));
}

void addIsoSegment(const Piece& triangle, IsoLine& line) {
  const double level = line.level;
  std::vector<PlanXY> crossings;
  for (std::size_t k = 0; k < 3; ++k) {
    const Node& a = triangle[k];
    const Node& b = triangle[(k + 1) % 3];
    if ((a.f >= level) != (b.f >= level)) {
      const Node n = between(a, b, level);
      crossings.push_back({n.x, n.y});
    }
  }
  // Each vertex is either at or above the level or below it, so a triangle has no crossing edge or
  // two.
  if (crossings.size() == 2) line.segments.push_back({crossings[0], crossings[1]});
}

Piece triangleOf(const PointField& field, const std::array<int, 3>& t) {
  Piece piece;
  for (int k : t) piece.push_back({field.x[k], field.y[k], field.value[k]});
  return piece;
}

constexpr double kNegligibleArea = 1e-12;  // of a grid cell or of the points' spread

}  // namespace

// A range tiny beside the values' size gets a step of a tenth of |low|, rounded (1 at zero). For 3
// to 17 in 5 bands: raw 2.8 gives step 5 and levels 0, 5, 10, 15, 20; for a flat 12: step 2, and
// levels 12 and 14.
std::vector<float> bandLevels(float minimum, float maximum, int targetBands) {
  const double low = minimum;
  const double high = maximum;
  const double range = high - low;
  double step;
  if (range > 1e-6 * std::max(std::fabs(low), std::fabs(high)) && range > 0.0) {
    step = roundStep(range / std::max(targetBands, 1));
  } else {
    step = low == 0.0 ? 1.0 : roundStep(std::fabs(low) / 10.0);
  }
  const double first = std::floor(low / step + 1e-9);
  double last = std::ceil(high / step - 1e-9);
  // Keeps at least two levels, so a flat field still gets one band.
  if (last <= first) last = first + 1.0;
  std::vector<float> levels;
  // Each level is k times step, not a running sum, so errors do not build up; the 0.5 keeps the
  // last k despite rounding.
  for (double k = first; k <= last + 0.5; k += 1.0) levels.push_back(static_cast<float>(k * step));
  return levels;
}

std::vector<ContourBand> fillBands(const GridField& field, const std::vector<float>& levels) {
  std::vector<ContourBand> bands;
  // One band per pair of consecutive levels, made even for an empty field.
  for (std::size_t b = 0; b + 1 < levels.size(); ++b)
    bands.push_back({levels[b], levels[b + 1], {}});
  if (field.empty()) return bands;
  for (int j = 0; j + 1 < field.ny; ++j) {
    // Whole cells of one band next to each other in a row make one rectangle.
    ContourBand* runBand = nullptr;
    for (int i = 0; i + 1 < field.nx; ++i) {
      const Cell cell = cellAt(field, i, j);
      ContourBand* wholeIn = nullptr;
      for (ContourBand& band : bands) {
        const double lower = band.lower;
        const double upper = band.upper;
        if (cell.high < lower || cell.low > upper) continue;
        // Bands are tried in the order of levels and the first that holds the whole cell takes it,
        // so a cell flat on a shared level goes to the earlier band.
        if (cell.low >= lower && cell.high <= upper) {
          wholeIn = &band;
          if (runBand == &band) {
            // No other piece was added to this band since the previous cell, so back() is that
            // cell's rectangle; corners 1 and 2 are its right side, moved to this cell's right
            // edge.
            Polygon& run = band.pieces.back();
            run[1].x = run[2].x = cell.corner[1].x;
          } else {
            band.pieces.push_back(outline(Piece(cell.corner.begin(), cell.corner.end())));
          }
          break;
        }
        // A cell crossing levels is cut per triangle; the least area scales with the cell's area.
        for (const Piece& triangle : cell.triangles()) {
          addBandPiece(triangle, band, kNegligibleArea * field.dx * field.dy);
        }
      }
      runBand = wholeIn;
    }
  }
  return bands;
}

std::vector<IsoLine> isoLines(const GridField& field, const std::vector<float>& levels) {
  std::vector<IsoLine> lines;
  for (float level : levels) lines.push_back({level, {}});
  if (field.empty()) return lines;
  for (int j = 0; j + 1 < field.ny; ++j) {
    for (int i = 0; i + 1 < field.nx; ++i) {
      const Cell cell = cellAt(field, i, j);
      for (IsoLine& line : lines) {
        const double level = line.level;
        // A flat cell has no edge changing side, so it is skipped with the cells the level does
        // not reach.
        if (cell.high < level || cell.low > level || cell.low == cell.high) continue;
        for (const Piece& triangle : cell.triangles()) addIsoSegment(triangle, line);
      }
    }
  }
  return lines;
}

std::vector<ContourBand> fillBands(const PointField& field, const std::vector<float>& levels) {
  std::vector<ContourBand> bands;
  for (std::size_t b = 0; b + 1 < levels.size(); ++b)
    bands.push_back({levels[b], levels[b + 1], {}});
  if (field.empty()) return bands;
  const auto [xLow, xHigh] = std::minmax_element(field.x.begin(), field.x.end());
  const auto [yLow, yHigh] = std::minmax_element(field.y.begin(), field.y.end());
  // The least kept area is relative to the square of the points' larger spread in x or y.
  const double spread = std::max(double(*xHigh) - *xLow, double(*yHigh) - *yLow);
  // Each triangle holds three indices into x, y and value.
  for (const std::array<int, 3>& t : field.triangles) {
    const Piece triangle = triangleOf(field, t);
    for (ContourBand& band : bands) addBandPiece(triangle, band, kNegligibleArea * spread * spread);
  }
  return bands;
}

std::vector<IsoLine> isoLines(const PointField& field, const std::vector<float>& levels) {
  std::vector<IsoLine> lines;
  for (float level : levels) lines.push_back({level, {}});
  for (const std::array<int, 3>& t : field.triangles) {
    const Piece triangle = triangleOf(field, t);
    for (IsoLine& line : lines) addIsoSegment(triangle, line);
  }
  return lines;
}

// Shoelace sum, wrapping from the last vertex to the first; the unit square gives 2, so area 1.
double polygonArea(const Polygon& polygon) {
  double twice = 0.0;
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const PlanXY& a = polygon[k];
    const PlanXY& b = polygon[(k + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) * 0.5;
}

}  // namespace veldor::html
