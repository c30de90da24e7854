/*
 * Supplies the one-lane depth kernels that every build has, where PortableLanes carries out each
 * lane hook with plain scalar float and double arithmetic. Where FLT_EVAL_METHOD is 0, the table
 * takes the depth_lanes.h loops instantiated on these lanes. Otherwise every entry except
 * fastCircleValue takes a loop here that calls the scalar kernels at each depth point.
 * portableDepthKernels never returns null.
 */
#include <cfloat>
#include <cmath>

#include "stress/depth_lanes.h"

namespace veldor {

namespace {

// One lane: the scalar arithmetic itself.
struct PortableLanes : depth_lanes::UnfusedMultiplyAdds {
  static constexpr std::int32_t kWidth = 1;
  using Floats = float;
  using Doubles = double;
  // A bound of three units for 1 / sqrt(x): one correctly rounded square root followed by one
  // rounded division.
  static constexpr double kInverseSqrtError = 3.0 * depth_lanes::kUnit;

  // With a single lane, lane and setLane ignore the index.
  template <class V>
  static V lane(V v, std::int32_t) {
    return v;
  }
  template <class V, class S>
  static void setLane(V& v, std::int32_t, S value) {
    v = value;
  }
  static float sqrt(float v) { return std::sqrt(v); }
  static double sqrt(double v) { return std::sqrt(v); }
  static float trunc(float v) { return std::trunc(v); }
  static double toDoubles(float v) { return v; }
  static float toFloats(double v) { return static_cast<float>(v); }
  static double inverseSqrt(double x) { return 1.0 / std::sqrt(x); }
  static double reciprocal(double x) { return depth_lanes::squaredInverseSqrt<PortableLanes>(x); }

  static constexpr std::int32_t kAtanWidth = 1;
  using AtanDoubles = double;
  static double widen(float v, std::int32_t) { return v; }
  static float narrow(const double (&parts)[1]) { return static_cast<float>(parts[0]); }
  // An exact division where the vector lanes take a hardware estimate.
  static double approximateReciprocal(double a) { return 1.0 / a; }
  // When the comparison fails, as for a not-a-number x, this returns y, which is the second
  // operand that the x86 minimum returns.
  static double minimum(double x, double y) { return x < y ? x : y; }
  static double sixteenths(const double (&table)[16], std::int64_t bits) {
    // The mask keeps the index inside the 16-entry table.
    return table[bits & 15];
  }
  // A mask of one lane is a single bool.
  static bool anyLane(bool mask) { return mask; }
  static bool anyFloatLane(bool mask) { return mask; }
};

// Where single and double arithmetic carry excess precision (the x87 unit), two evaluations
// of one formula need not give the same bits, nor can the fast circle quadrature rely on what
// it shares with the exact kernel: there every depth point takes the scalar kernels that the
// straightforward loop calls.
void addRectangleExactly(const RectangleBeneathPoint& pair, const float* depths, float* stress,
                         std::int32_t count) {
  for (std::int32_t k = 0; k < count; ++k) {
    const float z = depths[k] - pair.elevation;
    // Depth points above the loaded level get nothing.
    if (z < 0.0f) continue;
    // The influence is truncated to five decimals. For example, 0.2500049 becomes 25000.49,
    // truncates to 25000, and times loadScaled gives 0.25 x load.
    stress[k] += pair.loadScaled * std::trunc(100000.0f * rectangleInfluence(pair.corners, z));
  }
}

std::int32_t addCircleExactly(const CircleBeneathPoint& pair, const float* depths, float* stress,
                              std::int32_t count) {
  for (std::int32_t k = 0; k < count; ++k) {
    float z = depths[k] - pair.elevation;
    // A depth within kCircleSnapDistance of the loaded level counts as on it, so a tiny negative z
    // still contributes.
    if (std::fabs(z) < kCircleSnapDistance) z = 0.0f;
    if (z < 0.0f) continue;
    stress[k] +=
        pair.loadScaled * std::trunc(100000.0f * CircleInfluence(pair.radius, pair.offset, z));
  }
  // Returns 0, since this loop has no fast path from which points would be recomputed.
  return 0;
}

void addPileExactly(const PileBeneathPoint& pile, const float* depths, float* stress,
                    std::int32_t count) {
  bool reached = false;
  for (std::int32_t k = 0; k < count; ++k) {
    // Depths less than kBelowPileLevel below the pile's elevation are skipped.
    if (depths[k] - pile.elevation < kBelowPileLevel) continue;
    const float factor = SpreadFactorFrom(pile.start, pile.yLength, pile.xLength, depths[k],
                                          pile.centreX, pile.centreY, pile.pointX, pile.pointY);
    float increment = pile.load * factor;
    // The first point with a positive factor adds zero. The earlier points had a factor of zero
    // and added nothing, and the later points add load x factor.
    if (!reached && factor > 0.0f) {
      increment = 0.0f;
      reached = true;
    }
    stress[k] += increment;
  }
}

void arctangentsExactly(const float* arguments, float* angles, std::int32_t count) {
  // One scalar arctangent for each argument.
  for (std::int32_t k = 0; k < count; ++k) angles[k] = elementary::atan(arguments[k]);
}

// The division itself, as addRectangleExactly forms the sides over the depth.
void sidesOverDepthsExactly(float side, const double* inverseDepths, float* quotients,
                            std::int32_t count) {
  for (std::int32_t k = 0; k < count; ++k) {
    // The reciprocal is inverted back in double and rounded to single, then the side is divided in
    // single precision.
    quotients[k] = side / static_cast<float>(1.0 / inverseDepths[k]);
  }
}

// Chosen at compile time; fastCircleValue is instantiated on PortableLanes in either case.
constexpr DepthKernels kPortableKernels{
    FLT_EVAL_METHOD == 0 ? depth_lanes::addRectangle<PortableLanes> : addRectangleExactly,
    FLT_EVAL_METHOD == 0 ? depth_lanes::addCircle<PortableLanes> : addCircleExactly,
    depth_lanes::fastCircleValue<PortableLanes>,
    FLT_EVAL_METHOD == 0 ? depth_lanes::arctangents<PortableLanes> : arctangentsExactly,
    FLT_EVAL_METHOD == 0 ? depth_lanes::addPile<PortableLanes> : addPileExactly,
    FLT_EVAL_METHOD == 0 ? depth_lanes::sidesOverDepths<PortableLanes> : sidesOverDepthsExactly};

}  // namespace

// Always the address of the constant table.
const DepthKernels* portableDepthKernels() { return &kPortableKernels; }

}  // namespace veldor
