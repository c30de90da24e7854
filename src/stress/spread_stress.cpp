/*
 * Evaluates the 2:1 fraction for a turned rectangle, a circle and a strip: zero outside the
 * footprint grown by the depth, and the ratio of the loaded area to that footprint inside it.
 */
#include "stress/spread_stress.h"

#include <cmath>

namespace veldor {

double spreadRectangleStress(const SpreadRectangle& rectangle, PlanPoint at, double depth) {
  const double dx = at.x - rectangle.centre.x;
  const double dy = at.y - rectangle.centre.y;
  // The point on the rectangle's own axes (exact when it is not turned).
  double along = dx;
  double across = dy;
  if (rectangle.slope != 0.0) {
    const double norm = std::sqrt(1.0 + rectangle.slope * rectangle.slope);
    // Projects the offset onto the unit vector (1, slope) / norm and its normal: for slope 1 and
    // offset (1, 1), along is about 1.414 and across is 0.
    along = (dx + dy * rectangle.slope) / norm;
    across = (dy - dx * rectangle.slope) / norm;
  }
  const double spreadX = rectangle.xLength + depth;
  const double spreadY = rectangle.yLength + depth;
  // Twice the distance is compared with the full spread, so a point exactly on the edge passes and
  // takes the inside value.
  if (2.0 * std::fabs(along) > spreadX || 2.0 * std::fabs(across) > spreadY) return 0.0;
  return rectangle.xLength * rectangle.yLength / (spreadX * spreadY);
}

double spreadCircleStress(PlanPoint centre, double diameter, PlanPoint at, double depth) {
  const double dx = at.x - centre.x;
  const double dy = at.y - centre.y;
  const double spread = diameter + depth;
  // Compares squares instead of taking a root: 4 d^2 against (D + z)^2 is d against the spread
  // radius.
  if (4.0 * (dx * dx + dy * dy) > spread * spread) return 0.0;
  return diameter * diameter / (spread * spread);
}

double spreadStripStress(double width, double offset, double depth) {
  const double spread = width + depth;
  if (2.0 * std::fabs(offset) > spread) return 0.0;
  return width / spread;
}

}  // namespace veldor
