#pragma once

#include "html/label_layout.h"
#include "html/plan_region.h"

namespace veldor::html {

// The plot's top left corner on the plan figure, in pixels.
inline constexpr double kPlanLeft = 64;
inline constexpr double kPlanTop = 40;

// World coordinates to pixels, one scale for both axes so that the plan is to scale.
struct PlanScale {
  PlanBox box;
  double scale;
  double plotWidth;
  double plotHeight;
  bool legendBelow;

  double x(double worldX) const { return kPlanLeft + (worldX - box.xMin) * scale; }
  double y(double worldY) const { return kPlanTop + (box.yMax - worldY) * scale; }
  LabelBox frame() const {
    return {kPlanLeft, kPlanTop, kPlanLeft + plotWidth, kPlanTop + plotHeight};
  }
};

}  // namespace veldor::html
