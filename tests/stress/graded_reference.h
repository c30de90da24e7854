#pragma once

#include <algorithm>
#include <cmath>

#include "boussinesq_reference.h"

// Independent reference values for varying pressures: the Boussinesq point load times the
// pressure, integrated numerically (composite Simpson, double precision) on grids graded
// towards the point's plan position, so that shallow points (where the point load is a spike
// of width z) are as well resolved as deep ones. The point is at the plan origin; `pressure`
// is any callable pressure(x, y).
namespace veldor::testing {

// Over the rectangle from the origin to the corner (cornerX, cornerY), either sign, depth z:
// x = z sinh(u), y = z sinh(v) (dx dy = z^2 cosh u cosh v du dv), the spike's width in u and v
// is of order one at any depth.
template <class Pressure>
double cornerByGradedIntegration(double cornerX, double cornerY, double z, Pressure pressure) {
  constexpr int kIntervals = 400;
  const double hu = std::asinh(cornerX / z) / kIntervals;
  const double hv = std::asinh(cornerY / z) / kIntervals;
  double sum = 0.0;
  for (int i = 0; i <= kIntervals; ++i) {
    const double x = z * std::sinh(i * hu);
    const double dx = z * std::cosh(i * hu);
    for (int j = 0; j <= kIntervals; ++j) {
      const double y = z * std::sinh(j * hv);
      const double dy = z * std::cosh(j * hv);
      sum += simpsonWeight(i, kIntervals) * simpsonWeight(j, kIntervals) * pressure(x, y) *
             boussinesqKernel(x * x + y * y, z) * dx * dy;
    }
  }
  return sum * hu * hv / 9.0;
}

// Over the rectangle [x0, x1] x [y0, y1], from the four rectangles with a corner at the origin.
template <class Pressure>
double rectangleByGradedIntegration(double x0, double x1, double y0, double y1, double z,
                                    Pressure pressure) {
  return cornerByGradedIntegration(x1, y1, z, pressure) -
         cornerByGradedIntegration(x0, y1, z, pressure) -
         cornerByGradedIntegration(x1, y0, z, pressure) +
         cornerByGradedIntegration(x0, y0, z, pressure);
}

// Over the triangle a, b, c, depth z, graded towards the vertex a (where the point should be
// when it lies on the triangle): the square (w, v) in [0, W] x [0, 1] mapped onto it by
// a + u (b - a) + u v (c - b), u = (z / reach) sinh(w), W = asinh(reach / z), with reach the
// longer side from a; the Jacobian is u du/dw times twice the triangle's area.
template <class Pressure>
double triangleByGradedIntegration(const double a[2], const double b[2], const double c[2],
                                   double z, Pressure pressure) {
  constexpr int kIntervals = 400;
  const double reach =
      std::max(std::hypot(b[0] - a[0], b[1] - a[1]), std::hypot(c[0] - a[0], c[1] - a[1]));
  const double hw = std::asinh(reach / z) / kIntervals;
  const double hv = 1.0 / kIntervals;
  const double twiceArea = std::fabs((b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]));
  double sum = 0.0;
  for (int i = 0; i <= kIntervals; ++i) {
    const double u = z / reach * std::sinh(i * hw);
    const double du = z / reach * std::cosh(i * hw);
    for (int j = 0; j <= kIntervals; ++j) {
      const double v = j * hv;
      const double x = a[0] + u * (b[0] - a[0]) + u * v * (c[0] - b[0]);
      const double y = a[1] + u * (b[1] - a[1]) + u * v * (c[1] - b[1]);
      sum += simpsonWeight(i, kIntervals) * simpsonWeight(j, kIntervals) * pressure(x, y) *
             boussinesqKernel(x * x + y * y, z) * u * du;
    }
  }
  return sum * twiceArea * hw * hv / 9.0;
}

}  // namespace veldor::testing
