#pragma once

#include <string>

#include "html/plan_scale.h"

namespace veldor::html {

// The frame of a plan plot, round ticks along its bottom and left edges labelled in the
// length unit, and the axes' titles.
void planAxes(std::string& svg, const PlanScale& s, const std::string& lengthUnit);

}  // namespace veldor::html
