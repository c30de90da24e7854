#pragma once

#include <span>

// The ordinary least-squares straight line y = intercept + slope x through points (x, y).
namespace veldor::monitoring {

struct StraightLine {
  double intercept;
  double slope;
  // The coefficient of determination: the share of the spread of y about its mean that the
  // line accounts for, Sxy^2/(Sxx Syy); 1 when every y is the same (the line passes them all).
  double determination;
};

// From the sums about the means (Sxx, Sxy, Syy), which keep their digits when the values are
// far from 0. At least two points of equal count; the slope is NaN when every x is the same.
StraightLine fitStraightLine(std::span<const double> x, std::span<const double> y);

}  // namespace veldor::monitoring
