#pragma once

#include <cmath>

namespace veldor {

// A straight segment seen from a point at distance c (> 0) from the segment's line: with s the
// distance along the line from the foot of the perpendicular, R = sqrt(c^2 + s^2) and
// u = s / R the sine of the angle at which the point sees an end, the line loads need
// u2 - u1 and 1 - u1 u2 for the ends s1 < s2. Formed so that neither cancels when both ends
// lie far out on the same side (the point beyond a line's end, or a short segment).
template <class T>
struct SegmentSinesOf {
  T difference;           // u2 - u1
  T complementOfProduct;  // 1 - u1 u2
};
using SegmentSines = SegmentSinesOf<double>;

// For a depth or for lanes of depths (a GCC vector of doubles), whose distances c only the
// depth changes: the lane type L gives sqrt on T. Which form applies depends on the ends alone.
template <class L, class T>
inline SegmentSinesOf<T> segmentSinesOfLanes(double s1, double s2, T c) {
  const T c2 = c * c;
  const T r1 = L::sqrt(c2 + s1 * s1);
  const T r2 = L::sqrt(c2 + s2 * s2);
  const double product = s1 * s2;
  if (product < 0.0) return {s2 / r2 - s1 / r1, 1.0 - product / (r1 * r2)};
  if (s1 == s2) return {T{}, c2 / (r1 * r1)};
  const T radii = r1 * r2;
  return {c2 * (s2 - s1) * (s2 + s1) / (radii * (s2 * r1 + s1 * r2)),
          c2 * (c2 + s1 * s1 + s2 * s2) / (radii * (radii + product))};
}

struct OneSegmentDepth {
  static double sqrt(double v) { return std::sqrt(v); }
};

inline SegmentSines segmentSines(double s1, double s2, double c) {
  return segmentSinesOfLanes<OneSegmentDepth>(s1, s2, c);
}

// Where a segment lies as seen from a plan point: its distance from the segment's line and
// the signed distances of its ends along the line from the foot of the perpendicular
// (first <= last). A segment of no length has length 0 and nothing else set.
struct SegmentPlace {
  double length;
  double offset;
  double first;
  double last;
};

template <class Point>
SegmentPlace segmentPlace(Point from, Point to, Point at) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0.0) return {0.0, 0.0, 0.0, 0.0};
  const double ax = from.x - at.x;
  const double ay = from.y - at.y;
  const double offset = std::fabs(ax * dy - ay * dx) / length;
  const double along = (ax * dx + ay * dy) / length;
  return {length, offset, along, along + length};
}

}  // namespace veldor
