/*
 * Plan geometry of drawn loads: a centreline frame from the first two vertices, outlines and bands
 * built on it, and clipping of polygons and segments to a box. A long load is represented by a
 * band or line reaching past the box both ways, which clippedToBox then cuts to what is visible;
 * other loads use their vertices. Loads without two distinct, finite first vertices have no
 * centreline, so the helpers built on it return empty results.
 */
#include "html/drawn_shapes.h"

#include <algorithm>
#include <cmath>

namespace veldor::html {

namespace {

// The centreline's first vertex, its unit direction and its unit normal to the left.
struct Centreline {
  PlanXY origin, along, left;
};

std::optional<Centreline> centrelineOf(const DrawnLoad& load) {
  // Only the first two vertices set the centreline.
  if (load.vertices.size() < 2) return std::nullopt;
  const PlanVertex& a = load.vertices[0];
  const PlanVertex& b = load.vertices[1];
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  // Also rejects NaN, since the comparison with 0 fails for it.
  if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
  const PlanXY along{(b.x - a.x) / length, (b.y - a.y) / length};
  // The left normal is along turned a quarter turn counter-clockwise: along (1, 0) gives left (0,
  // 1).
  return Centreline{{a.x, a.y}, along, {-along.y, along.x}};
}

// Far enough along the centreline, both ways from its first vertex, to pass the whole box.
double reachPast(const Centreline& line, const PlanBox& box) {
  // Every point of the box lies within half its diagonal of its centre, so this length reaches
  // past it from the origin either way. A 30 by 40 box centred on the origin gives 50 + 0 + 1 =
  // 51.
  const double cx = 0.5 * (box.xMin + box.xMax);
  const double cy = 0.5 * (box.yMin + box.yMax);
  return std::hypot(box.width(), box.height()) +
         std::hypot(line.origin.x - cx, line.origin.y - cy) + 1.0;
}

// distance runs along the centreline, offset to its left (negative to its right).
PlanXY at(const Centreline& line, double distance, double offset) {
  return {line.origin.x + distance * line.along.x + offset * line.left.x,
          line.origin.y + distance * line.along.y + offset * line.left.y};
}

// One side of the box: inside(p) >= 0 inside, and where the edge p-q crosses it.
template <typename Inside>
Polygon clipSide(const Polygon& polygon, Inside inside) {
  // One clipping pass: keeps each inside vertex and adds the point where an edge changes side; t =
  // dp / (dp - dq) is where the linear inside value reaches zero, and the signs differ there, so
  // the divisor is not zero.
  Polygon kept;
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const PlanXY& p = polygon[k];
    const PlanXY& q = polygon[(k + 1) % polygon.size()];
    const double dp = inside(p);
    const double dq = inside(q);
    if (dp >= 0) kept.push_back(p);
    if ((dp >= 0) != (dq >= 0)) {
      const double t = dp / (dp - dq);
      kept.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
    }
  }
  return kept;
}

}  // namespace

std::string_view drawnKindName(std::int32_t kind) {
  switch (kind) {
    case kFillLoad:
      return "fill";
    case kExcavationLoad:
      return "excavation";
    case kStripLoad:
      return "strip";
    case kEmbankmentLoad:
      return "embankment";
    case kPointLoad:
      return "point";
    case kLineLoad:
      return "line";
    default:
      return "polygon";
  }
}

// A strip is always long; an embankment unless finite is 1.
bool isLongLoad(const DrawnLoad& load) {
  return load.kind == kStripLoad || (load.kind == kEmbankmentLoad && load.finite != 1);
}

// Corners run from the start on the right to the end on the right, then back on the left,
// counter-clockwise in plan coordinates; empty when the load has no centreline.
Polygon finiteEmbankmentOutline(const DrawnLoad& load, double halfWidth, double beyondEnds) {
  const std::optional<Centreline> line = centrelineOf(load);
  if (!line) return {};
  const double length =
      std::hypot(load.vertices[1].x - load.vertices[0].x, load.vertices[1].y - load.vertices[0].y);
  return {at(*line, -beyondEnds, -halfWidth), at(*line, length + beyondEnds, -halfWidth),
          at(*line, length + beyondEnds, halfWidth), at(*line, -beyondEnds, halfWidth)};
}

// Clips against the four sides in turn; fewer than three vertices left means nothing is visible,
// given as an empty polygon.
Polygon clippedToBox(const Polygon& polygon, const PlanBox& box) {
  Polygon clipped = polygon;
  clipped = clipSide(clipped, [&](const PlanXY& p) { return p.x - box.xMin; });
  clipped = clipSide(clipped, [&](const PlanXY& p) { return box.xMax - p.x; });
  clipped = clipSide(clipped, [&](const PlanXY& p) { return p.y - box.yMin; });
  clipped = clipSide(clipped, [&](const PlanXY& p) { return box.yMax - p.y; });
  if (clipped.size() < 3) clipped.clear();
  return clipped;
}

std::optional<IsoSegment> clippedToBox(const IsoSegment& segment, const PlanBox& box) {
  // Liang-Barsky: the part of from + t (to - from), 0 <= t <= 1, inside every side.
  const double dx = segment.to.x - segment.from.x;
  const double dy = segment.to.y - segment.from.y;
  double low = 0, high = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {segment.from.x - box.xMin, box.xMax - segment.from.x,
                       segment.from.y - box.yMin, box.yMax - segment.from.y};
  for (int k = 0; k < 4; ++k) {
    // A segment parallel to this side is either wholly outside it, so none of it is seen, or not
    // limited by it.
    if (p[k] == 0) {
      if (q[k] < 0) return std::nullopt;
      continue;
    }
    const double t = q[k] / p[k];
    // Where p is negative the segment enters across this side, raising the start; otherwise it
    // leaves, lowering the end.
    if (p[k] < 0) {
      low = std::max(low, t);
    } else {
      high = std::min(high, t);
    }
  }
  // An empty or single-point overlap gives none.
  if (!(low < high)) return std::nullopt;
  return IsoSegment{{segment.from.x + low * dx, segment.from.y + low * dy},
                    {segment.from.x + high * dx, segment.from.y + high * dy}};
}

// Both offsets are measured along the left normal, so a band to the right of the centreline takes
// negative values; the corners follow the same order as finiteEmbankmentOutline.
Polygon bandAcross(const DrawnLoad& load, double leftOffset, double rightOffset,
                   const PlanBox& box) {
  const std::optional<Centreline> line = centrelineOf(load);
  if (!line) return {};
  const double reach = reachPast(*line, box);
  return {at(*line, -reach, rightOffset), at(*line, reach, rightOffset),
          at(*line, reach, leftOffset), at(*line, -reach, leftOffset)};
}

std::optional<IsoSegment> lineAcross(const DrawnLoad& load, double offset, const PlanBox& box) {
  const std::optional<Centreline> line = centrelineOf(load);
  if (!line) return std::nullopt;
  const double reach = reachPast(*line, box);
  return IsoSegment{at(*line, -reach, offset), at(*line, reach, offset)};
}

// An embankment adds the horizontal run of its side slope: width 10, slope 2, height 3 gives 5 + 6
// = 11.
double halfWidthOf(const DrawnLoad& load) {
  const double half = 0.5 * std::fabs(load.width);
  if (load.kind == kEmbankmentLoad) return half + std::fabs(load.sideSlope * load.height);
  return half;
}

// Points whose spread covers the load: a finite embankment's full outline with its sloped ends,
// other short loads' vertices, or for a long load the four corners at full half width at both ends
// of its first segment.
std::vector<PlanXY> extentPoints(const DrawnLoad& load) {
  std::vector<PlanXY> points;
  if (load.kind == kEmbankmentLoad && load.finite == 1) {
    const double toe = halfWidthOf(load) - 0.5 * std::fabs(load.width);
    return finiteEmbankmentOutline(load, halfWidthOf(load), toe);
  }
  if (!isLongLoad(load)) {
    for (const PlanVertex& v : load.vertices) points.push_back({v.x, v.y});
    return points;
  }
  const std::optional<Centreline> line = centrelineOf(load);
  if (!line) return points;
  const double half = halfWidthOf(load);
  const double length =
      std::hypot(load.vertices[1].x - load.vertices[0].x, load.vertices[1].y - load.vertices[0].y);
  for (double distance : {0.0, length}) {
    points.push_back(at(*line, distance, half));
    points.push_back(at(*line, distance, -half));
  }
  return points;
}

}  // namespace veldor::html
