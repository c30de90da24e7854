#pragma once

namespace veldor {

// A point of the plan in double precision, in the problem's length unit: a vertex of a
// drawn load's outline or the plan position a stress is wanted at.
struct PlanVertex {
  double x;
  double y;
};

}  // namespace veldor
