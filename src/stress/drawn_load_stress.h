#pragma once

#include <span>
#include <vector>

#include "model/plan_vertex.h"
#include "model/problem_data.h"
#include "stress/stress_options.h"

namespace veldor {

// A drawn load as the stress step takes it: its outline, its pressure (negative where it
// unloads, as an excavation does) and the depth of its plane below the ground surface.
struct PressedOutline {
  std::span<const PlanVertex> vertices;
  double pressure;
  double depth;
};

// Sets data.preciseStressIncrease to the stress step's single-precision stress increase
// plus every outline's, in double precision: Boussinesq's solution for a uniform pressure over
// a polygon, at the depth points below the outline's plane (the plane itself takes the
// surface limit; the points above it take nothing). data.stressIncrease is then rounded
// from it. The settlement points are shared among threads as in the stress step; every
// thread count gives the same bits.
void addDrawnLoadStress(ProblemData& data, std::span<const PressedOutline> outlines,
                        const StressOptions& options = {});

}  // namespace veldor
