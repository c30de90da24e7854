#pragma once

#include "stress/polygon_stress.h"

// The 2:1 (two vertical to one horizontal) approximation of the vertical stress increase, as a
// fraction of the surface pressure, in double precision. The load spreads down at 2:1 on every
// side, so at `depth` z (>= 0, measured down from the plane the load acts on, the footing's
// base) each side has moved out by z / 2 and every plan size has grown by z. The load is taken
// as uniform over that spread footprint and nothing outside it; a point on the footprint's
// boundary takes the footprint's value. At depth 0 the footprint is the loaded area itself.
// Sizes are > 0.
namespace veldor {

// A rectangle centred at `centre`, of sides `xLength` along its own x axis and `yLength`
// across, its x axis turned to `slope` (the tangent of its angle to the plan's X axis):
//   B L / ((B + z) (L + z)) over the (B + z) by (L + z) rectangle on the same axes.
struct SpreadRectangle {
  PlanPoint centre;
  double xLength;
  double yLength;
  double slope;
};
double spreadRectangleStress(const SpreadRectangle& rectangle, PlanPoint at, double depth);

// A circle of `diameter` D centred at `centre`: D^2 / (D + z)^2 within diameter D + z.
double spreadCircleStress(PlanPoint centre, double diameter, PlanPoint at, double depth);

// An infinitely long strip of `width` B, the point at plan distance `offset` from its centre
// line: B / (B + z) within B + z.
double spreadStripStress(double width, double offset, double depth);

}  // namespace veldor
