#pragma once

#include <cstddef>
#include <span>
#include <variant>
#include <vector>

#include "distortion/pair_distortion.h"
#include "distortion/settled_point.h"
#include "model/issue.h"

// A footprint's tilt and its own distortion: the plane s = a + b x + c y fitted to its points
// by least squares, and the angular distortion along its outline once that plane is removed.
//
// The fit is made from sums about the means (x_m, y_m, s_m), so that coordinates far from their
// origin (a survey grid's, hundreds of kilometres away) lose nothing to cancellation:
//   Sxx = sum (x - x_m)^2, Syy = sum (y - y_m)^2, Sxy = sum (x - x_m)(y - y_m),
//   Sxs = sum (x - x_m)(s - s_m), Sys = sum (y - y_m)(s - s_m),
//   D = Sxx Syy - Sxy^2, b = (Sxs Syy - Sys Sxy)/D, c = (Sys Sxx - Sxs Sxy)/D,
//   a = s_m - b x_m - c y_m,
// each sum taken in the points' order.
namespace veldor::distortion {

struct FootprintDistortion {
  double intercept = 0.0;      // a: the plane's settlement at the origin
  PlaneTilt tilt{};            // b and c
  double tiltMagnitude = 0.0;  // sqrt(b^2 + c^2): the steepest slope of the plane
  // The unit vector (b, c)/sqrt(b^2 + c^2) along which the plane settles most steeply; (0, 0)
  // for a level plane.
  double steepestX = 0.0;
  double steepestY = 0.0;
  // Each point's settlement less the plane's, (s - s_m) - b (x - x_m) - c (y - y_m).
  std::vector<double> residuals;
  // Along the outline, closed: side i joins point i to point i + 1, the last to the first, with
  // the plane's tilt removed from each differential.
  std::vector<PairDistortion> sides;
  std::size_t worstSide = 0;  // the first side of the largest angular distortion
};

// Errors: fewer than 3 points ("points"), a coordinate or settlement not finite
// ("points/2/y"), points on one line or so near it that D <= 1e-12 Sxx Syy, the squared sine
// of the angle between their directions of spread ("points"), and a point at the same place
// as the one before it along the outline ("points/3"; the first point is not repeated at the
// end).
std::variant<FootprintDistortion, Issue> fitFootprint(std::span<const SettledPoint> points);

}  // namespace veldor::distortion
