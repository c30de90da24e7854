#include "distortion/footprint_plane.h"

#include <cmath>

#include "model/value_text.h"

namespace veldor::distortion {

namespace {

// Below this share of Sxx Syy the determinant leaves no plane that the points fix.
constexpr double kLeastSpread = 1e-12;

struct Means {
  double x = 0.0;
  double y = 0.0;
  double s = 0.0;
};

Means meansOf(std::span<const SettledPoint> points) {
  Means sums;
  for (const SettledPoint& point : points) {
    sums.x += point.x;
    sums.y += point.y;
    sums.s += point.settlement;
  }
  const double n = static_cast<double>(points.size());
  return Means{sums.x / n, sums.y / n, sums.s / n};
}

}  // namespace

std::variant<FootprintDistortion, Issue> fitFootprint(std::span<const SettledPoint> points) {
  if (auto issue = checkPoints(points, 3)) return *issue;
  const Means mean = meansOf(points);
  double sxx = 0.0, syy = 0.0, sxy = 0.0, sxs = 0.0, sys = 0.0;
  for (const SettledPoint& point : points) {
    const double x = point.x - mean.x;
    const double y = point.y - mean.y;
    const double s = point.settlement - mean.s;
    sxx += x * x;
    syy += y * y;
    sxy += x * y;
    sxs += x * s;
    sys += y * s;
  }
  const double determinant = sxx * syy - sxy * sxy;
  if (!(determinant > kLeastSpread * (sxx * syy)) || !std::isfinite(determinant)) {
    return distortionIssue("points", valueText(determinant),
                           "the points lie on one line, or too near one, for a plane to be fitted");
  }
  FootprintDistortion footprint;
  footprint.tilt.alongX = (sxs * syy - sys * sxy) / determinant;
  footprint.tilt.alongY = (sys * sxx - sxs * sxy) / determinant;
  const double b = footprint.tilt.alongX;
  const double c = footprint.tilt.alongY;
  if (!(std::isfinite(b) && std::isfinite(c))) {
    return distortionIssue("tilt", valueText(b) + " " + valueText(c),
                           "the fitted plane's slopes are finite numbers");
  }
  footprint.intercept = mean.s - b * mean.x - c * mean.y;
  footprint.tiltMagnitude = std::sqrt(b * b + c * c);
  if (footprint.tiltMagnitude > 0.0) {
    footprint.steepestX = b / footprint.tiltMagnitude;
    footprint.steepestY = c / footprint.tiltMagnitude;
  }
  footprint.residuals.reserve(points.size());
  for (const SettledPoint& point : points) {
    footprint.residuals.push_back((point.settlement - mean.s) - b * (point.x - mean.x) -
                                  c * (point.y - mean.y));
  }
  footprint.sides.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::size_t next = (i + 1) % points.size();
    const PairDistortion side = distortionOf(points[i], points[next], footprint.tilt);
    if (!(side.distance > 0.0 && std::isfinite(side.distance))) {
      return distortionIssue(pointField(next), valueText(side.distance),
                             "a point of an outline lies apart from the one before it");
    }
    footprint.sides.push_back(side);
    if (side.angularDistortion > footprint.sides[footprint.worstSide].angularDistortion) {
      footprint.worstSide = i;
    }
  }
  return footprint;
}

}  // namespace veldor::distortion
