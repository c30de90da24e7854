/*
 * Adds every drawn load's vertical stress increase, in double precision, to the stress step's
 * single-precision increase at each settlement point and depth point, then rounds the sum back
 * into data.stressIncrease. addDrawnLoadStress first finds, for each load, the depth points at or
 * below its plane, then shares the settlement points among threads. For each point,
 * addBeneathPoint hands every load either to a lane loop (Boussinesq outlines, strips,
 * embankments, points and lines) or to a scalar per-depth loop. In that loop seenFrom works out
 * the depth-independent part once, and stressSeenFrom picks the formula by method and shape.
 */
#include "stress/drawn_load_stress.h"

#include <algorithm>
#include <vector>

#include "parallel/index_workers.h"
#include "stress/drawn_shape_kernels.h"
#include "stress/plan_offsets.h"
#include "stress/point_line_loads.h"
#include "stress/polygon_kernels.h"
#include "stress/polygon_stress.h"
#include "stress/spread_stress.h"
#include "stress/thread_share.h"
#include "stress/westergaard_stress.h"

namespace veldor {

namespace {

// A load's depth points below its plane: from the first at or below it (all later ones are
// deeper), their depths below it.
struct DepthsBelow {
  std::int32_t first;
  std::vector<double> depths;
};

// Scans from the deepest depth point upward and stops at the first one above the plane, so first
// ends at the shallowest point at or below it. With none, first stays depthPointCount + 1 and
// depths is empty. Example: points at depths 0, 2, 4 and 6 (k = 1..4) and a plane at 3 give first
// = 3 and depths {1, 3}.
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

// Everything each settlement point's task reads. below is filled for all loads, in the loads'
// order, before the threads start, and is only read afterwards.
struct DrawnWork {
  ProblemData& data;
  std::span<const PressedLoad> loads;
  std::span<const PlanVertex> at;  // in place of the settlement points, when given
  StressMethod method;
  std::vector<DepthsBelow> below;  // by load
  const PolygonKernels& polygons;
  const DrawnShapeKernels& shapes;
};

// What of a load's stress beneath a point the depth does not change: the signed distance to a
// strip's or an embankment's centreline (to its left), a point's or a circle's plan distance,
// a line's place.
struct LoadSeenFrom {
  double left = 0.0;
  double distance = 0.0;
  SegmentPlace segment{};
};

// Worked out once per load and point and reused at every depth of the scalar loop. Outlines,
// rectangles and graded polygons take nothing here and read their vertices directly.
LoadSeenFrom seenFrom(const PressedLoad& load, PlanVertex at) {
  switch (load.shape) {
    case DrawnShape::kStrip:
    case DrawnShape::kEmbankment:
      return {.left = leftOf(load.vertices[0], load.vertices[1], at)};
    case DrawnShape::kPoint:
    case DrawnShape::kCircle:
      return {.distance = planDistance(load.vertices[0], at)};
    case DrawnShape::kLine:
      return {.segment = segmentPlace(load.vertices[0], load.vertices[1], at)};
    default:
      return {};
  }
}

// A strip with no rise returns the uniform term alone, the same way the lane loop skips the rising
// term. An embankment takes the distance to the right of its centreline, which is the negated
// left. Outlines and rectangles fall to the polygon formula.
double boussinesq(const PressedLoad& load, const LoadSeenFrom& seen, PlanVertex at, double depth) {
  switch (load.shape) {
    case DrawnShape::kStrip: {
      const double uniform =
          load.pressure * uniformStripVerticalStress(seen.left, load.width, depth);
      if (load.pressureRise == 0.0) return uniform;
      return uniform + load.pressureRise * linearStripVerticalStress(0.5 * load.width - seen.left,
                                                                     load.width, depth);
    }
    case DrawnShape::kEmbankment:
      return load.pressure * embankmentVerticalStress(load.section, -seen.left, depth);
    case DrawnShape::kPoint:
      return load.pressure * pointLoadVerticalStress(seen.distance, depth);
    case DrawnShape::kLine:
      return load.pressure * lineLoadVerticalStress(seen.segment, depth);
    case DrawnShape::kGraded:
      return linearPressureVerticalStress(load.vertices, at, depth, load.reference, load.pressure,
                                          load.gradient);
    default:
      return load.pressure * polygonVerticalStress(load.vertices, at, depth);
  }
}

// A circle's radius is half its stored diameter; outlines and rectangles take the polygon formula.
double westergaard(const PressedLoad& load, double nu, const LoadSeenFrom& seen, PlanVertex at,
                   double depth) {
  switch (load.shape) {
    case DrawnShape::kStrip:
      return load.pressure * westergaardStripStress(seen.left, load.width, depth, nu);
    case DrawnShape::kPoint:
      return load.pressure * westergaardPointLoadStress(seen.distance, depth, nu);
    case DrawnShape::kLine:
      return load.pressure * westergaardLineLoadStress(seen.segment, depth, nu);
    case DrawnShape::kCircle:
      return load.pressure * westergaardCircleStress(0.5 * load.width, seen.distance, depth, nu);
    default:
      return load.pressure * westergaardPolygonStress(load.vertices, at, depth, nu);
  }
}

// A rectangle's centre is the mean of its four corners: corners (0,0), (4,0), (4,2) and (0,2) give
// (2,1), which is passed with the side lengths and the slope.
double twoToOne(const PressedLoad& load, const LoadSeenFrom& seen, PlanVertex at, double depth) {
  switch (load.shape) {
    case DrawnShape::kStrip:
      return load.pressure * spreadStripStress(load.width, seen.left, depth);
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

// Out of line: inlined into pressedLoadStress, GCC packs the point's two coordinates into
// one vector through memory at every call, and the stalled load made the per-depth loop three
// times slower.
__attribute__((noinline)) double stressSeenFrom(const PressedLoad& load, const StressMethod& method,
                                                const LoadSeenFrom& seen, PlanVertex at,
                                                double depth) {
  const bool concentrated = load.shape == DrawnShape::kPoint || load.shape == DrawnShape::kLine;
  // Checked before the method is chosen, so a point's or a line's own plane takes 0 under every
  // method.
  if (concentrated && depth == 0.0) return 0.0;
  switch (method.method) {
    case kWestergaard:
      return westergaard(load, method.poissonRatio, seen, at, depth);
    case kTwoToOne:
      return twoToOne(load, seen, at, depth);
    default:
      return boussinesq(load, seen, at, depth);
  }
}

// The shapes whose Boussinesq depth loop runs in lanes: adds their stress and tells whether
// it did.
bool addInLanes(const DrawnWork& work, const PressedLoad& load, PlanVertex at,
                std::vector<PolygonEdge>& edges, const double* depths, double* stress,
                std::int32_t count) {
  // Only Boussinesq has lane loops. A false return sends the load to the scalar loop in
  // addBeneathPoint, as happens for rectangles, circles and graded polygons.
  if (work.method.method != kBoussinesq) return false;
  switch (load.shape) {
    // edges is the caller's scratch list, refilled by polygonBeneathPoint for each outline.
    case DrawnShape::kOutline:
      work.polygons.addPolygon(polygonBeneathPoint(load.vertices, at, load.pressure, edges), depths,
                               stress, count);
      return true;
    case DrawnShape::kStrip:
      work.shapes.addStrip(stripBeneathPoint(load, at), depths, stress, count);
      return true;
    case DrawnShape::kEmbankment:
      work.shapes.addEmbankment(embankmentBeneathPoint(load, at), depths, stress, count);
      return true;
    case DrawnShape::kPoint:
      work.shapes.addPointLoad(pointLoadBeneathPoint(load, at), depths, stress, count);
      return true;
    case DrawnShape::kLine:
      work.shapes.addLineLoad(lineLoadBeneathPoint(load, at), depths, stress, count);
      return true;
    default:
      return false;
  }
}

// Widens the point's single-precision row into its double row, adds every load in the loads' order
// at that load's depths, and rounds the row back. Each call writes only row p, and the order of
// the sums does not depend on the thread that runs it.
void addBeneathPoint(const DrawnWork& work, std::vector<PolygonEdge>& edges, std::int32_t p) {
  ProblemData& data = work.data;
  const std::int32_t count = data.depthPointCount;
  const float* single = data.stressIncrease[p];
  double* precise = data.preciseStressIncrease[p];
  // Settlement points are numbered from 1 and the given plan points from 0, hence p - 1.
  const PlanVertex at = work.at.empty() ? PlanVertex{data.points[p].x, data.points[p].y}
                                        : work.at[static_cast<std::size_t>(p - 1)];
  // single and rounded are the same row, so this widening must come before the rounding overwrites
  // it.
  for (std::int32_t k = 1; k <= count; ++k) precise[k] = single[k];
  for (std::size_t i = 0; i < work.loads.size(); ++i) {
    const PressedLoad& load = work.loads[i];
    const std::vector<double>& depths = work.below[i].depths;
    // Offset so that stress[0] is depth point first. A load with no depth point below its plane
    // has depthCount 0 and never touches the row.
    double* stress = precise + work.below[i].first;
    const auto depthCount = static_cast<std::int32_t>(depths.size());
    if (addInLanes(work, load, at, edges, depths.data(), stress, depthCount)) continue;
    const LoadSeenFrom seen = seenFrom(load, at);
    for (std::int32_t k = 0; k < depthCount; ++k)
      stress[k] += stressSeenFrom(load, work.method, seen, at, depths[static_cast<std::size_t>(k)]);
  }
  float* rounded = data.stressIncrease[p];
  for (std::int32_t k = 1; k <= count; ++k) rounded[k] = static_cast<float>(precise[k]);
}

}  // namespace

// Works out the depth-independent part afresh on each call; addBeneathPoint hoists that part out
// of its depth loop.
double pressedLoadStress(const PressedLoad& load, const StressMethod& method, PlanVertex at,
                         double depth) {
  return stressSeenFrom(load, method, seenFrom(load, at), at, depth);
}

void addDrawnLoadStress(ProblemData& data, std::span<const PressedLoad> loads,
                        const StressMethod& method, const StressOptions& options,
                        std::span<const PlanVertex> at) {
  // A negative point count is taken as none, which leaves the thread loop with no points.
  const std::int32_t pointCount = std::max(data.pointCount, 0);
  data.preciseStressIncrease.resize(pointCount, std::max(data.depthPointCount, 0));
  DrawnWork work{data,
                 loads,
                 at,
                 method,
                 {},
                 polygonKernelsFor(options.instructionSet),
                 drawnShapeKernelsFor(options.instructionSet)};
  // A work estimate for choosing the thread count: vertices times depths summed over the loads,
  // then times the points. Two four-vertex loads, each with 10 depths below, at 100 points give
  // 8000.
  double evaluations = 0.0;
  for (const PressedLoad& load : loads) {
    work.below.push_back(depthsBelow(data, load.depth));
    evaluations += static_cast<double>(load.vertices.size()) *
                   static_cast<double>(work.below.back().depths.size());
  }
  evaluations *= pointCount;
  // Each point its own edges: no thread-local list left to destroy as the process exits.
  forEachIndex(1, pointCount, threadsFor(options, evaluations, pointCount), [&](std::int32_t p) {
    std::vector<PolygonEdge> edges;
    addBeneathPoint(work, edges, p);
  });
}

}  // namespace veldor
