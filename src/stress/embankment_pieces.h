#pragma once

#include <vector>

#include "stress/polygon_gradient_stress.h"

namespace veldor {

// A piece of an embankment of finite length: a polygon whose pressure varies linearly, given
// by its value at a reference point and its gradient in plan.
struct GradedPiece {
  std::vector<PlanPoint> vertices;
  PlanPoint reference;
  double pressure;  // at the reference
  PlanGradient gradient;
};

// The pieces of a straight embankment between the ends `from` and `to` of its crest's
// centreline: a crest of `crestWidth` pressing q0 = `crestPressure`, side slopes and end
// slopes `toeWidth` wide on which the pressure falls linearly to 0 at the toe, and at each of
// the four corners the two triangles of a hip (the fill's surface is the lower of the side's
// and the end's slope). Pieces of no width are left out.
std::vector<GradedPiece> finiteEmbankmentPieces(PlanPoint from, PlanPoint to, double crestWidth,
                                                double toeWidth, double crestPressure);

}  // namespace veldor
