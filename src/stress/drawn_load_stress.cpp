#include "stress/drawn_load_stress.h"

#include <algorithm>
#include <cmath>

#include "parallel/index_workers.h"
#include "stress/polygon_stress.h"
#include "stress/thread_share.h"

namespace veldor {

namespace {

// The signed distance of `at` to the left of the line from a toward b.
double leftOf(PlanVertex a, PlanVertex b, PlanVertex at) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return (dx * (at.y - a.y) - dy * (at.x - a.x)) / std::sqrt(dx * dx + dy * dy);
}

void addBeneathPoint(ProblemData& data, std::span<const PressedLoad> loads, std::int32_t p) {
  const std::int32_t count = data.depthPointCount;
  const float* single = data.stressIncrease[p];
  double* precise = data.preciseStressIncrease[p];
  const PlanVertex at{data.points[p].x, data.points[p].y};
  for (std::int32_t k = 1; k <= count; ++k) precise[k] = single[k];
  for (const PressedLoad& load : loads) {
    for (std::int32_t k = 1; k <= count; ++k) {
      const double depth = static_cast<double>(data.depthPoints[k]) - load.depth;
      if (depth >= 0.0) precise[k] += pressedLoadStress(load, at, depth);
    }
  }
  float* rounded = data.stressIncrease[p];
  for (std::int32_t k = 1; k <= count; ++k) rounded[k] = static_cast<float>(precise[k]);
}

}  // namespace

double pressedLoadStress(const PressedLoad& load, PlanVertex at, double depth) {
  switch (load.shape) {
    case DrawnShape::kStrip: {
      const double left = leftOf(load.vertices[0], load.vertices[1], at);
      const double uniform = load.pressure * uniformStripVerticalStress(left, load.width, depth);
      if (load.pressureRise == 0.0) return uniform;
      return uniform + load.pressureRise *
                           linearStripVerticalStress(0.5 * load.width - left, load.width, depth);
    }
    case DrawnShape::kEmbankment: {
      const double right = -leftOf(load.vertices[0], load.vertices[1], at);
      return load.pressure * embankmentVerticalStress(load.section, right, depth);
    }
    default:
      return load.pressure * polygonVerticalStress(load.vertices, at, depth);
  }
}

void addDrawnLoadStress(ProblemData& data, std::span<const PressedLoad> loads,
                        const StressOptions& options) {
  const std::int32_t pointCount = std::max(data.pointCount, 0);
  const std::int32_t depthPointCount = std::max(data.depthPointCount, 0);
  data.preciseStressIncrease.resize(pointCount, depthPointCount);
  double edges = 0.0;
  for (const PressedLoad& load : loads) edges += static_cast<double>(load.vertices.size());
  const double evaluations =
      std::max(edges, 1.0) * pointCount * static_cast<double>(depthPointCount);
  forEachIndex(1, pointCount, threadsFor(options, evaluations, pointCount),
               [&](std::int32_t p) { addBeneathPoint(data, loads, p); });
}

}  // namespace veldor
