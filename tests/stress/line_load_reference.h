#pragma once

#include <cmath>
#include <numbers>
#include <vector>

// Independent reference values for strip loads in plane strain: Flamant's line load,
// sigma_z = 2 p z^3 / (pi (x^2 + z^2)^2), integrated numerically (adaptive Simpson) across a
// surface pressure that is linear on each of a few pieces.
namespace veldor::testing {

// A piece of the surface pressure: linear from `pressureFrom` at `from` to `pressureTo` at `to`.
struct PressurePiece {
  double from;
  double to;
  double pressureFrom;
  double pressureTo;
};

template <class F>
double adaptiveSimpson(const F& f, double a, double b, double fa, double fm, double fb,
                       double whole, double tolerance, int depth) {
  const double m = (a + b) / 2.0;
  const double lm = (a + m) / 2.0;
  const double rm = (m + b) / 2.0;
  const double flm = f(lm);
  const double frm = f(rm);
  const double left = (m - a) / 6.0 * (fa + 4.0 * flm + fm);
  const double right = (b - m) / 6.0 * (fm + 4.0 * frm + fb);
  if (depth <= 0 || std::fabs(left + right - whole) <= 15.0 * tolerance)
    return left + right + (left + right - whole) / 15.0;
  return adaptiveSimpson(f, a, m, fa, flm, fm, left, tolerance / 2.0, depth - 1) +
         adaptiveSimpson(f, m, b, fm, frm, fb, right, tolerance / 2.0, depth - 1);
}

template <class F>
double adaptiveSimpson(const F& f, double a, double b, double tolerance) {
  const double fa = f(a);
  const double fm = f((a + b) / 2.0);
  const double fb = f(b);
  return adaptiveSimpson(f, a, b, fa, fm, fb, (b - a) / 6.0 * (fa + 4.0 * fm + fb), tolerance, 60);
}

// The stress at horizontal position x, depth z > 0, from the pressure pieces. Each piece is
// split below the point, where the kernel peaks (its width is about z), so that the first
// samples see the peak however shallow the point.
inline double lineLoadIntegral(const std::vector<PressurePiece>& pieces, double x, double z) {
  double sum = 0.0;
  for (const PressurePiece& piece : pieces) {
    const double slope = (piece.pressureTo - piece.pressureFrom) / (piece.to - piece.from);
    auto integrand = [&](double xi) {
      const double pressure = piece.pressureFrom + slope * (xi - piece.from);
      const double d2 = (x - xi) * (x - xi) + z * z;
      return pressure * 2.0 * z * z * z / (std::numbers::pi * d2 * d2);
    };
    if (x > piece.from && x < piece.to)
      sum += adaptiveSimpson(integrand, piece.from, x, 1e-13) +
             adaptiveSimpson(integrand, x, piece.to, 1e-13);
    else
      sum += adaptiveSimpson(integrand, piece.from, piece.to, 1e-13);
  }
  return sum;
}

}  // namespace veldor::testing
