#include "stress/drawn_load_stress.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "parallel/index_workers.h"
#include "stress/point_line_loads.h"
#include "stress/polygon_kernels.h"
#include "stress/polygon_stress.h"
#include "stress/spread_stress.h"
#include "stress/thread_share.h"
#include "stress/westergaard_stress.h"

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
  std::span<const PlanVertex> at;
  StressMethod method;
  std::vector<DepthsBelow> below;  // by load
  const PolygonKernels& kernels;
};

void addBeneathPoint(const DrawnWork& work, std::vector<PolygonEdge>& edges, std::int32_t p) {
  ProblemData& data = work.data;
  const std::int32_t count = data.depthPointCount;
  const float* single = data.stressIncrease[p];
  double* precise = data.preciseStressIncrease[p];
  const PlanVertex at = work.at.empty() ? PlanVertex{data.points[p].x, data.points[p].y}
                                        : work.at[static_cast<std::size_t>(p - 1)];
  for (std::int32_t k = 1; k <= count; ++k) precise[k] = single[k];
  for (std::size_t i = 0; i < work.loads.size(); ++i) {
    const PressedLoad& load = work.loads[i];
    const DepthsBelow& below = work.below[i];
    double* stress = precise + below.first;
    const auto depths = static_cast<std::int32_t>(below.depths.size());
    if (load.shape == DrawnShape::kOutline && work.method.method == kBoussinesq) {
      work.kernels.addPolygon(polygonBeneathPoint(load.vertices, at, load.pressure, edges),
                              below.depths.data(), stress, depths);
    } else {
      for (std::int32_t k = 0; k < depths; ++k)
        stress[k] +=
            pressedLoadStress(load, work.method, at, below.depths[static_cast<std::size_t>(k)]);
    }
  }
  float* rounded = data.stressIncrease[p];
  for (std::int32_t k = 1; k <= count; ++k) rounded[k] = static_cast<float>(precise[k]);
}

double distance(PlanVertex a, PlanVertex b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

double boussinesq(const PressedLoad& load, PlanVertex at, double depth) {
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
    case DrawnShape::kPoint:
      return load.pressure * pointLoadVerticalStress(distance(load.vertices[0], at), depth);
    case DrawnShape::kLine:
      return load.pressure * lineLoadVerticalStress(load.vertices[0], load.vertices[1], at, depth);
    case DrawnShape::kGraded:
      return linearPressureVerticalStress(load.vertices, at, depth, load.reference, load.pressure,
                                          load.gradient);
    default:
      return load.pressure * polygonVerticalStress(load.vertices, at, depth);
  }
}

double westergaard(const PressedLoad& load, double nu, PlanVertex at, double depth) {
  switch (load.shape) {
    case DrawnShape::kStrip: {
      const double left = leftOf(load.vertices[0], load.vertices[1], at);
      return load.pressure * westergaardStripStress(left, load.width, depth, nu);
    }
    case DrawnShape::kPoint:
      return load.pressure * westergaardPointLoadStress(distance(load.vertices[0], at), depth, nu);
    case DrawnShape::kLine:
      return load.pressure *
             westergaardLineLoadStress(load.vertices[0], load.vertices[1], at, depth, nu);
    case DrawnShape::kCircle:
      return load.pressure *
             westergaardCircleStress(0.5 * load.width, distance(load.vertices[0], at), depth, nu);
    default:
      return load.pressure * westergaardPolygonStress(load.vertices, at, depth, nu);
  }
}

double twoToOne(const PressedLoad& load, PlanVertex at, double depth) {
  switch (load.shape) {
    case DrawnShape::kStrip: {
      const double left = leftOf(load.vertices[0], load.vertices[1], at);
      return load.pressure * spreadStripStress(load.width, left, depth);
    }
    case DrawnShape::kCircle:
      return load.pressure * spreadCircleStress(load.vertices[0], load.width, at, depth);
    default: {
      const PlanVertex centre{0.25 * (load.vertices[0].x + load.vertices[1].x + load.vertices[2].x +
                                      load.vertices[3].x),
                              0.25 * (load.vertices[0].y + load.vertices[1].y + load.vertices[2].y +
                                      load.vertices[3].y)};
      return load.pressure *
             spreadRectangleStress({centre, load.width, load.length, load.slope}, at, depth);
    }
  }
}

}  // namespace

double pressedLoadStress(const PressedLoad& load, const StressMethod& method, PlanVertex at,
                         double depth) {
  const bool concentrated = load.shape == DrawnShape::kPoint || load.shape == DrawnShape::kLine;
  if (concentrated && depth == 0.0) return 0.0;
  switch (method.method) {
    case kWestergaard:
      return westergaard(load, method.poissonRatio, at, depth);
    case kTwoToOne:
      return twoToOne(load, at, depth);
    default:
      return boussinesq(load, at, depth);
  }
}

void addDrawnLoadStress(ProblemData& data, std::span<const PressedLoad> loads,
                        const StressMethod& method, const StressOptions& options,
                        std::span<const PlanVertex> at) {
  const std::int32_t pointCount = std::max(data.pointCount, 0);
  data.preciseStressIncrease.resize(pointCount, std::max(data.depthPointCount, 0));
  DrawnWork work{data, loads, at, method, {}, polygonKernelsFor(options.instructionSet)};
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
