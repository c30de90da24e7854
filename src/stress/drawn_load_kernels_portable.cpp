/*
 * Supplies the one-lane polygon and drawn-shape loops that every build has. Where FLT_EVAL_METHOD
 * is 0, both tables take the lane loops instantiated on PortableLanes. Otherwise the polygon loop
 * calls polygonVerticalStress and every shape loop calls pressedLoadStress, once for each depth.
 * Neither getter returns null.
 */
#include <cfloat>
#include <cmath>

#include "model/problem.h"
#include "stress/drawn_shape_lanes.h"
#include "stress/polygon_lanes.h"

namespace veldor {

namespace {

// One lane: the scalar arithmetic itself.
struct PortableLanes {
  // One lane, so lane and setLane ignore the index.
  static constexpr std::int32_t kWidth = 1;
  using Doubles = double;
  static double lane(double v, std::int32_t) { return v; }
  static void setLane(double& v, std::int32_t, double value) { v = value; }
  static double sqrt(double v) { return std::sqrt(v); }
};

// Where double arithmetic carries excess precision (the x87 unit), the same formula split
// differently need not give the same bits: there every depth takes the scalar function.
constexpr bool kLanesExact = FLT_EVAL_METHOD == 0;

void addPolygonExactly(const PolygonBeneathPoint& pair, const double* depths, double* stress,
                       std::int32_t count) {
  // Each depth adds the pressure times the polygon's vertical stress beneath the plan point.
  for (std::int32_t k = 0; k < count; ++k)
    stress[k] += pair.pressure * polygonVerticalStress(pair.vertices, pair.at, depths[k]);
}

template <class Pair>
void addExactly(const Pair& pair, const double* depths, double* stress, std::int32_t count) {
  // Every shape type passes through pressedLoadStress with kBoussinesq and 0.0; only the load and
  // the plan point come from the Pair.
  for (std::int32_t k = 0; k < count; ++k)
    stress[k] += pressedLoadStress(*pair.load, {kBoussinesq, 0.0}, pair.at, depths[k]);
}

constexpr PolygonKernels kPolygonKernels{kLanesExact ? polygon_lanes::addPolygon<PortableLanes>
                                                     : addPolygonExactly};

// Each entry is chosen at compile time, in DrawnShapeKernels' member order.
constexpr DrawnShapeKernels kShapeKernels{
    kLanesExact ? drawn_shape_lanes::addStrip<PortableLanes> : addExactly<StripBeneathPoint>,
    kLanesExact ? drawn_shape_lanes::addEmbankment<PortableLanes>
                : addExactly<EmbankmentBeneathPoint>,
    kLanesExact ? drawn_shape_lanes::addPointLoad<PortableLanes>
                : addExactly<PointLoadBeneathPoint>,
    kLanesExact ? drawn_shape_lanes::addLineLoad<PortableLanes> : addExactly<LineLoadBeneathPoint>};

}  // namespace

// Both getters return constant tables and never null.
const PolygonKernels* portablePolygonKernels() { return &kPolygonKernels; }
const DrawnShapeKernels* portableDrawnShapeKernels() { return &kShapeKernels; }

}  // namespace veldor
