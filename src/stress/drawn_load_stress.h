#pragma once

#include <span>

#include "model/plan_vertex.h"
#include "model/problem_data.h"
#include "stress/stress_options.h"
#include "stress/strip_stress.h"

namespace veldor {

// How a drawn load spreads its pressure into the ground.
enum class DrawnShape {
  kOutline,     // uniform over a polygon (Boussinesq)
  kStrip,       // an infinitely long strip, uniform or rising across it (plane strain)
  kEmbankment,  // an infinitely long trapezoidal section (plane strain)
};

// A drawn load as the stress step takes it, with the depth of its plane below the ground.
// An outline's vertices are its polygon; a strip's and an embankment's first two vertices lie
// on the centreline. The pressure is the outline's (negative where it unloads, as an
// excavation does), a strip's on its left edge (seen from the first vertex toward the
// second), rising by pressureRise to its right edge, or an embankment's on its crest.
struct PressedLoad {
  DrawnShape shape;
  std::span<const PlanVertex> vertices;
  double pressure;
  double depth;
  double width = 0.0;  // a strip's
  double pressureRise = 0.0;
  EmbankmentSection section{};
};

// The vertical stress increase of one pressed load at `depth` below its plane beneath `at`.
double pressedLoadStress(const PressedLoad& load, PlanVertex at, double depth);

// Sets data.preciseStressIncrease to the stress step's single-precision stress increase plus
// every load's, in double precision, at the depth points below its plane (the plane itself
// takes the surface limit; the points above it take nothing). data.stressIncrease is then
// rounded from it. The settlement points are shared among threads as in the stress step;
// every thread count gives the same bits.
void addDrawnLoadStress(ProblemData& data, std::span<const PressedLoad> loads,
                        const StressOptions& options = {});

}  // namespace veldor
