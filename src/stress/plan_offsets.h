#pragma once

#include <cmath>

#include "model/plan_vertex.h"

namespace veldor {

// The signed distance of `at` to the left of the line from a toward b.
inline double leftOf(PlanVertex a, PlanVertex b, PlanVertex at) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return (dx * (at.y - a.y) - dy * (at.x - a.x)) / std::sqrt(dx * dx + dy * dy);
}

inline double planDistance(PlanVertex a, PlanVertex b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace veldor
