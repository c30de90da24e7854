#pragma once

#include <cmath>
#include <numbers>

// Independent reference values for the influence factors: the Boussinesq point-load
// solution, sigma_z = 3 P z^3 / (2 pi R^5), integrated numerically in double precision over a
// uniformly loaded area (stress over surface pressure). Another point load, a callable of the
// squared plan distance and the depth, integrates the same way.
namespace veldor::testing {

inline double boussinesqKernel(double planDistanceSquared, double z) {
  return 3.0 * z * z * z / (2.0 * std::numbers::pi) / std::pow(planDistanceSquared + z * z, 2.5);
}

using PointKernel = double (*)(double planDistanceSquared, double z);

// Composite Simpson weight of node i out of an even count of intervals.
inline double simpsonWeight(int i, int intervals) {
  if (i == 0 || i == intervals) return 1.0;
  return i % 2 == 1 ? 4.0 : 2.0;
}

// Over the rectangle [x0, x1] x [y0, y1], the point at the plan origin, depth z.
template <class Kernel = PointKernel>
double rectangleByIntegration(double x0, double x1, double y0, double y1, double z,
                              Kernel kernel = boussinesqKernel) {
  constexpr int kIntervals = 400;
  const double hx = (x1 - x0) / kIntervals;
  const double hy = (y1 - y0) / kIntervals;
  double sum = 0.0;
  for (int i = 0; i <= kIntervals; ++i) {
    const double x = x0 + i * hx;
    for (int j = 0; j <= kIntervals; ++j) {
      const double y = y0 + j * hy;
      sum += simpsonWeight(i, kIntervals) * simpsonWeight(j, kIntervals) * kernel(x * x + y * y, z);
    }
  }
  return sum * hx * hy / 9.0;
}

// Over the circle of the given radius, the point at the given offset from its centre.
template <class Kernel = PointKernel>
double circleByIntegration(double radius, double offset, double z,
                           Kernel kernel = boussinesqKernel) {
  constexpr int kRadialIntervals = 400;
  constexpr int kAngles = 720;  // the periodic angle integrand: the trapezoid rule suffices
  const double hs = radius / kRadialIntervals;
  const double ht = 2.0 * std::numbers::pi / kAngles;
  double sum = 0.0;
  for (int i = 0; i <= kRadialIntervals; ++i) {
    const double s = i * hs;
    double ring = 0.0;
    for (int j = 0; j < kAngles; ++j) {
      const double planSquared = s * s + offset * offset - 2.0 * s * offset * std::cos(j * ht);
      ring += kernel(planSquared, z);
    }
    sum += simpsonWeight(i, kRadialIntervals) * s * ring * ht;
  }
  return sum * hs / 3.0;
}

// Over the triangle a, b, c (plan coordinates relative to the point), depth z: the square
// (u, v) in [0, 1]^2 mapped onto it by a + u (b - a) + u v (c - b), whose Jacobian is u times
// twice the triangle's area.
template <class Kernel = PointKernel>
double triangleByIntegration(const double a[2], const double b[2], const double c[2], double z,
                             Kernel kernel = boussinesqKernel) {
  constexpr int kIntervals = 400;
  const double h = 1.0 / kIntervals;
  const double twiceArea = std::fabs((b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]));
  double sum = 0.0;
  for (int i = 0; i <= kIntervals; ++i) {
    const double u = i * h;
    for (int j = 0; j <= kIntervals; ++j) {
      const double v = j * h;
      const double x = a[0] + u * (b[0] - a[0]) + u * v * (c[0] - b[0]);
      const double y = a[1] + u * (b[1] - a[1]) + u * v * (c[1] - b[1]);
      sum += simpsonWeight(i, kIntervals) * simpsonWeight(j, kIntervals) * u *
             kernel(x * x + y * y, z);
    }
  }
  return sum * twiceArea * h * h / 9.0;
}

}  // namespace veldor::testing
