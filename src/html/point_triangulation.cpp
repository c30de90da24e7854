#include "html/point_triangulation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace veldor::html {

namespace {

double cross(const PlanXY& a, const PlanXY& b, const PlanXY& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether p lies strictly inside the circumcircle of the counter-clockwise triangle abc.
bool inCircumcircle(const PlanXY& a, const PlanXY& b, const PlanXY& c, const PlanXY& p) {
  const double ax = a.x - p.x, ay = a.y - p.y;
  const double bx = b.x - p.x, by = b.y - p.y;
  const double cx = c.x - p.x, cy = c.y - p.y;
  const double det = (ax * ax + ay * ay) * (bx * cy - cx * by) -
                     (bx * bx + by * by) * (ax * cy - cx * ay) +
                     (cx * cx + cy * cy) * (ax * by - bx * ay);
  return det > 0.0;
}

}  // namespace

// Bowyer and Watson's insertion, one site at a time into a triangle that encloses them all;
// a few hundred sites, so the quadratic search for the triangles a site breaks is enough. The
// sites are moved by a millionth of their spread in an irregular pattern first, so that the
// four corners of a regular grid are never exactly on one circle, where rounding would make
// the circle test contradict itself; the triangles are kept on the sites as given.
std::vector<Triangle> delaunayTriangles(const std::vector<PlanXY>& sites) {
  if (sites.size() < 3) return {};
  double xMin = sites[0].x, xMax = xMin, yMin = sites[0].y, yMax = yMin;
  for (const PlanXY& s : sites) {
    xMin = std::min(xMin, s.x);
    xMax = std::max(xMax, s.x);
    yMin = std::min(yMin, s.y);
    yMax = std::max(yMax, s.y);
  }
  const double span = std::max({xMax - xMin, yMax - yMin, 1e-9});
  const double same = 1e-9 * span;
  const int outer = static_cast<int>(sites.size());
  std::vector<PlanXY> moved;
  for (int k = 0; k < outer; ++k) {
    const double u = std::fmod(k * 0.6180339887, 1.0) - 0.5;
    const double v = std::fmod(k * 0.7548776662, 1.0) - 0.5;
    moved.push_back({sites[k].x + 1e-6 * span * u, sites[k].y + 1e-6 * span * v});
  }
  const double cx = 0.5 * (xMin + xMax);
  const double cy = 0.5 * (yMin + yMax);
  moved.push_back({cx - 40 * span, cy - 30 * span});
  moved.push_back({cx + 40 * span, cy - 30 * span});
  moved.push_back({cx, cy + 40 * span});
  std::vector<Triangle> triangles{{outer, outer + 1, outer + 2}};

  for (int s = 0; s < outer; ++s) {
    bool repeated = false;
    for (int t = 0; t < s && !repeated; ++t) {
      repeated =
          std::fabs(sites[t].x - sites[s].x) <= same && std::fabs(sites[t].y - sites[s].y) <= same;
    }
    if (repeated) continue;
    std::vector<Triangle> kept, broken;
    for (const Triangle& t : triangles) {
      const bool breaks = inCircumcircle(moved[t[0]], moved[t[1]], moved[t[2]], moved[s]);
      (breaks ? broken : kept).push_back(t);
    }
    // The edges of the cavity: those of broken triangles that no other broken one shares.
    std::map<std::pair<int, int>, int> edges;
    for (const Triangle& t : broken) {
      for (int k = 0; k < 3; ++k) ++edges[std::minmax(t[k], t[(k + 1) % 3])];
    }
    for (const Triangle& t : broken) {
      for (int k = 0; k < 3; ++k) {
        if (edges[std::minmax(t[k], t[(k + 1) % 3])] == 1)
          kept.push_back({t[k], t[(k + 1) % 3], s});
      }
    }
    triangles = std::move(kept);
  }
  std::vector<Triangle> result;
  for (const Triangle& t : triangles) {
    const bool touchesOuter = t[0] >= outer || t[1] >= outer || t[2] >= outer;
    if (!touchesOuter && cross(sites[t[0]], sites[t[1]], sites[t[2]]) > 1e-9 * span * span) {
      result.push_back(t);
    }
  }
  return result;
}

}  // namespace veldor::html
