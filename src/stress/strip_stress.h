#pragma once

namespace veldor {

// Vertical stress increases under infinitely long strip loads (plane strain), as fractions of
// the largest surface pressure, in double precision with the engine's faithful arctangent (the same
// bits everywhere; strip_lanes.h). Each is Flamant's line load, sigma_z = 2 p z^3 / (pi (x^2 +
// z^2)^2), integrated exactly across the strip. Lengths are in any one unit; depth >= 0, width >= 0
// (a strip of no width carries nothing). At depth 0 each gives the pressure at the point,
// half of it on an edge where the pressure jumps.

// Uniform pressure over a strip of `width`, at horizontal distance `offset` (either sign) from
// its centreline. With b the half-width, a1 = atan2(offset - b, z) and a2 = atan2(offset + b, z)
// the angles from the vertical to the edges:
//   [a2 - a1 + sin(2 a2) / 2 - sin(2 a1) / 2] / pi,
// the classic (alpha + sin alpha cos(alpha + 2 delta)) / pi with alpha = a2 - a1, delta = a1,
// and sin(2 a) = 2 u z / (u^2 + z^2) for a = atan2(u, z).
double uniformStripVerticalStress(double offset, double width, double depth);

// Pressure rising linearly from 0 at one edge to 1 at the other, over a strip of `width`;
// `offset` is measured from the zero edge toward the full edge (negative beyond the zero edge,
// above `width` beyond the full edge). With alpha the angle the strip subtends at the point
// and delta = atan2(offset - width, z) the angle from the vertical to the full edge:
//   [(offset / width) alpha - sin(2 delta) / 2] / pi.
double linearStripVerticalStress(double offset, double width, double depth);

// The cross-section of a long embankment: a flat crest with a side slope either side, each
// given by its horizontal width from the crest's edge to the toe (0 for a vertical side). The
// fill's weight presses q0 = unit weight x height under the crest and falls linearly to 0 at
// each toe.
struct EmbankmentSection {
  double crestWidth;
  double leftToeWidth;
  double rightToeWidth;
};

// The section of a fill of `height` whose sides slope at the given horizontal:vertical ratios
// (2 for a 2H:1V slope, 0 for a vertical side): each toe width is ratio x height.
EmbankmentSection embankmentSectionOfSlopes(double crestWidth, double leftHorizontalPerVertical,
                                            double rightHorizontalPerVertical, double height);

// The vertical stress increase under an embankment, as a fraction of its crest pressure q0, at
// `offset` from the crest's centreline (positive toward the right toe) and `depth` below the
// ground it stands on: the uniform strip of the crest plus the linear strips of the slopes.
double embankmentVerticalStress(const EmbankmentSection& section, double offset, double depth);

}  // namespace veldor
