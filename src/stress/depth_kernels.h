#pragma once

#include <cstdint>

#include "stress/influence_factors.h"
#include "stress/rectangle_load.h"

namespace veldor {

// One rectangle beneath one settlement point: what its depth loop needs.
struct RectangleBeneathPoint {
  CornerRectangles corners;
  float loadScaled;  // 0.00001 x load
  float elevation;
  // 1 / (depth - elevation) in double at every depth point, or null where the sides over a
  // depth are to be divided in single precision (a quotient could fall below normal size).
  const double* inverseDepths = nullptr;
  // The least positive depth - elevation among the depth points (infinite when none): it
  // bounds the sides over the depth. 0 bounds nothing, and every lane is checked for the
  // products that overflow single precision.
  float leastDepthBelow = 0.0f;
};

// One circle beneath one settlement point, the offset already snapped to the rim.
struct CircleBeneathPoint {
  float radius;
  float offset;
  float loadScaled;  // 0.00001 x load
  float elevation;
  const double* completeSineSquares;  // the 13 sin^2 of the complete integrals' abscissae
};

// One pile group beneath one settlement point.
struct PileBeneathPoint {
  SpreadStart start;
  float xLength;
  float yLength;
  float centreX;
  float centreY;
  float pointX;
  float pointY;
  float load;  // a force: the spread factor is one over an area
  float elevation;
};

// The depth loops of one instruction set. Each adds a load's contribution at count depth
// points to the stress increases, bit for bit as the scalar kernels and in the same order.
struct DepthKernels {
  void (*addRectangle)(const RectangleBeneathPoint& pair, const float* depths, float* stress,
                       std::int32_t count);
  // Returns the number of depth points recomputed by the exact scalar kernel.
  std::int32_t (*addCircle)(const CircleBeneathPoint& pair, const float* depths, float* stress,
                            std::int32_t count);
  // The circle's fast quadrature at one depth below the loaded level, off the axis: its value
  // of CircleInfluence before the rounding to single and the bound of its error; the value
  // is a not-a-number where no bound can be formed.
  void (*fastCircleValue)(float radius, float offset, float depth,
                          const double* completeSineSquares, double& value, double& bound);
  // The single-precision arctangent of count floats as the rectangle loop forms it.
  void (*arctangents)(const float* arguments, float* angles, std::int32_t count);
  // The first depth point that the spread reaches gets nothing, as the scalar loop has it.
  void (*addPile)(const PileBeneathPoint& pair, const float* depths, float* stress,
                  std::int32_t count);
  // A side over count depths as the rectangle loop forms it from their reciprocals.
  void (*sidesOverDepths)(float side, const double* inverseDepths, float* quotients,
                          std::int32_t count);
};

// Each returns null when this build holds no loops for its instruction set.
const DepthKernels* portableDepthKernels();
const DepthKernels* sse2DepthKernels();
const DepthKernels* avx2DepthKernels();
const DepthKernels* avx512DepthKernels();

}  // namespace veldor
