#pragma once

#include <cstddef>
#include <span>
#include <variant>
#include <vector>

#include "distortion/pair_distortion.h"
#include "distortion/settled_point.h"
#include "model/issue.h"

// A line of points in order (a wall, a section): each span's differential settlement and
// angular distortion, and the relative deflection of Burland and Wroth (1974).
//
// The chord joins the settlements of the line's two ends; the line's length L is measured
// along it, span by span, and the chord's settlement at a point is interpolated on that
// length, s_0 + (s_n - s_0) d/L for a point d along the line. A point that settles more than
// the chord lies below it: the profile sags there; one that settles less lies above it and the
// profile hogs. The relative deflection is the largest such displacement Delta over L.
//
//   s_0 o                            o s_n     chord (- -) from end to end
//        \ - - - - - - - - - - - - -/
//         \    Delta (sagging)     /
//          o--------o------o------o          settled profile below the chord
namespace veldor::distortion {

// The largest displacement of the profile from the chord on one side of it.
struct Deflection {
  double displacement = 0.0;  // Delta >= 0; 0 when no point lies on that side
  double ratio = 0.0;         // Delta / L
  std::size_t point = 0;      // the first point where it is largest; 0 when none
};

struct LineDistortion {
  std::vector<PairDistortion> spans;  // span i joins point i to point i + 1
  std::size_t worstSpan = 0;          // the first span of the largest angular distortion
  double length = 0.0;                // L, along the line
  Deflection sagging;                 // points below the chord
  Deflection hogging;                 // points above it

  // The larger of the two deflection ratios, positive when sagging, negative when hogging
  // (sagging when they are equal).
  double relativeDeflection() const {
    return sagging.displacement >= hogging.displacement ? sagging.ratio : -hogging.ratio;
  }
};

// Errors: fewer than 2 points ("points"), a coordinate or settlement not finite
// ("points/2/x"), a point at the same place as the one before it ("points/3"), and a line or a
// differential too long or too large to be finite.
std::variant<LineDistortion, Issue> distortionAlong(std::span<const SettledPoint> points);

}  // namespace veldor::distortion
