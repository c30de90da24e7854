#include "stress/drawn_load_stress.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "parallel/index_workers.h"
#include "stress/polygon_kernels.h"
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

// A load's depth points below its plane: from the first at or below it (all later ones are
// deeper), their depths below it.
struct DepthsBelow {
  std::int32_t first;
  std::vector<double> depths;
};

DepthsBelow depthsBelow(const ProblemData& data, double plane) {
  DepthsBelow below{data.depthPointCount + 1, {}};
  for (std::int32_t k = data.depthPointCount; k >= 1; --k) {
    const double depth = static_cast<double>(data.depthPoints[k]) - plane;
    if (depth < 0.0) break;
    below.first = k;
  }
  for (std::int32_t k = below.first; k <= data.depthPointCount; ++k)
    below.depths.push_back(static_cast<double>(data.depthPoints[k]) - plane);
  return below;
}

struct DrawnWork {
  ProblemData& data;
  std::span<const PressedLoad> loads;
  std::vector<DepthsBelow> below;  // by load
  const PolygonKernels& kernels;
};

void addBeneathPoint(const DrawnWork& work, std::vector<PolygonEdge>& edges, std::int32_t p) {
  ProblemData& data = work.data;
  const std::int32_t count = data.depthPointCount;
  const float* single = data.stressIncrease[p];
  double* precise = data.preciseStressIncrease[p];
  const PlanVertex at{data.points[p].x, data.points[p].y};
  for (std::int32_t k = 1; k <= count; ++k) precise[k] = single[k];
  for (std::size_t i = 0; i < work.loads.size(); ++i) {
    const PressedLoad& load = work.loads[i];
    const DepthsBelow& below = work.below[i];
    double* stress = precise + below.first;
    const auto depths = static_cast<std::int32_t>(below.depths.size());
    if (load.shape == DrawnShape::kOutline) {
      work.kernels.addPolygon(polygonBeneathPoint(load.vertices, at, load.pressure, edges),
                              below.depths.data(), stress, depths);
    } else {
      for (std::int32_t k = 0; k < depths; ++k)
        stress[k] += pressedLoadStress(load, at, below.depths[static_cast<std::size_t>(k)]);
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
  data.preciseStressIncrease.resize(pointCount, std::max(data.depthPointCount, 0));
  DrawnWork work{data, loads, {}, polygonKernelsFor(options.instructionSet)};
  double evaluations = 0.0;
  for (const PressedLoad& load : loads) {
    work.below.push_back(depthsBelow(data, load.depth));
    evaluations += static_cast<double>(load.vertices.size()) *
                   static_cast<double>(work.below.back().depths.size());
  }
  evaluations *= pointCount;
  forEachIndex(1, pointCount, threadsFor(options, evaluations, pointCount), [&](std::int32_t p) {
    thread_local std::vector<PolygonEdge> edges;
    addBeneathPoint(work, edges, p);
  });
}

}  // namespace veldor
