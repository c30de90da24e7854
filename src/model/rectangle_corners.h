#pragma once

#include <array>
#include <cmath>

namespace veldor {

// The corners of a rectangle of sides xLength by yLength centred at (x, y), its xLength side
// turned to the plan slope t (the tangent of its angle to the X axis), in the arithmetic of
// T: c1 (-hx, -hy), c2 (+hx, -hy), c3 (+hx, +hy), c4 (-hx, +hy) on the rectangle's own axes.
// The stresses take them in single precision, the drawings in double.
template <class Point, class T>
std::array<Point, 4> rectangleCornersOf(T x, T y, T xLength, T yLength, T slope) {
  const T t = slope;
  const T root = std::sqrt(t * t + T{1});
  const T c = T{1} / root;
  const T s = t / root;
  const T hx = T{0.5} * xLength;
  const T hy = T{0.5} * yLength;
  return {{{x - hx * c + hy * s, y - hx * s - hy * c},
           {x + hx * c + hy * s, y + hx * s - hy * c},
           {x + hx * c - hy * s, y + hx * s + hy * c},
           {x - hx * c - hy * s, y - hx * s + hy * c}}};
}

}  // namespace veldor
