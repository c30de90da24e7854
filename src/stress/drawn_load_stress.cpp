#include "stress/drawn_load_stress.h"

#include <algorithm>

#include "parallel/index_workers.h"
#include "stress/polygon_stress.h"
#include "stress/thread_share.h"

namespace veldor {

namespace {

void addBeneathPoint(ProblemData& data, std::span<const PressedOutline> outlines, std::int32_t p) {
  const std::int32_t count = data.depthPointCount;
  const float* single = data.stressIncrease[p];
  double* precise = data.preciseStressIncrease[p];
  const PlanVertex at{data.points[p].x, data.points[p].y};
  for (std::int32_t k = 1; k <= count; ++k) precise[k] = single[k];
  for (const PressedOutline& outline : outlines) {
    for (std::int32_t k = 1; k <= count; ++k) {
      const double depth = static_cast<double>(data.depthPoints[k]) - outline.depth;
      if (depth < 0.0) continue;
      precise[k] += outline.pressure * polygonVerticalStress(outline.vertices, at, depth);
    }
  }
  float* rounded = data.stressIncrease[p];
  for (std::int32_t k = 1; k <= count; ++k) rounded[k] = static_cast<float>(precise[k]);
}

}  // namespace

void addDrawnLoadStress(ProblemData& data, std::span<const PressedOutline> outlines,
                        const StressOptions& options) {
  const std::int32_t pointCount = std::max(data.pointCount, 0);
  const std::int32_t depthPointCount = std::max(data.depthPointCount, 0);
  data.preciseStressIncrease.resize(pointCount, depthPointCount);
  double edges = 0.0;
  for (const PressedOutline& outline : outlines)
    edges += static_cast<double>(outline.vertices.size());
  const double evaluations =
      std::max(edges, 1.0) * pointCount * static_cast<double>(depthPointCount);
  forEachIndex(1, pointCount, threadsFor(options, evaluations, pointCount),
               [&](std::int32_t p) { addBeneathPoint(data, outlines, p); });
}

}  // namespace veldor
