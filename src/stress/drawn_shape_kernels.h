#pragma once

#include <cstdint>

#include "model/plan_vertex.h"
#include "stress/drawn_load_stress.h"
#include "stress/segment_sines.h"
#include "stress/stress_options.h"
#include "stress/strip_lanes.h"

namespace veldor {

// One load beneath one settlement point under Boussinesq: what its depth loop needs, worked
// out once for the point. Each keeps the load and the point for the scalar function, which
// the portable loop takes where double arithmetic carries excess precision.
struct StripBeneathPoint {
  const PressedLoad* load;
  PlanVertex at;
  strip_lanes::UniformStripEdges uniform;
  strip_lanes::LinearStripPlace rising;  // unset when the pressure does not rise
};

struct EmbankmentBeneathPoint {
  const PressedLoad* load;
  PlanVertex at;
  strip_lanes::EmbankmentPlace place;
};

struct PointLoadBeneathPoint {
  const PressedLoad* load;
  PlanVertex at;
  double planDistance;
};

struct LineLoadBeneathPoint {
  const PressedLoad* load;
  PlanVertex at;
  SegmentPlace place;
};

StripBeneathPoint stripBeneathPoint(const PressedLoad& strip, PlanVertex at);
EmbankmentBeneathPoint embankmentBeneathPoint(const PressedLoad& embankment, PlanVertex at);
PointLoadBeneathPoint pointLoadBeneathPoint(const PressedLoad& point, PlanVertex at);
LineLoadBeneathPoint lineLoadBeneathPoint(const PressedLoad& line, PlanVertex at);

// The depth loops of the strips, embankments, point and line loads under Boussinesq in one
// instruction set: each adds pressedLoadStress at count depths below the load's plane (each
// >= 0) to the stress increases, bit for bit as the scalar function.
struct DrawnShapeKernels {
  void (*addStrip)(const StripBeneathPoint& pair, const double* depths, double* stress,
                   std::int32_t count);
  void (*addEmbankment)(const EmbankmentBeneathPoint& pair, const double* depths, double* stress,
                        std::int32_t count);
  void (*addPointLoad)(const PointLoadBeneathPoint& pair, const double* depths, double* stress,
                       std::int32_t count);
  void (*addLineLoad)(const LineLoadBeneathPoint& pair, const double* depths, double* stress,
                      std::int32_t count);
};

// Each returns null when this build holds no loops for its instruction set.
const DrawnShapeKernels* portableDrawnShapeKernels();
const DrawnShapeKernels* sse2DrawnShapeKernels();
const DrawnShapeKernels* avx2DrawnShapeKernels();
const DrawnShapeKernels* avx512DrawnShapeKernels();

// The loops of the given set when available, else of the widest available one below it.
const DrawnShapeKernels& drawnShapeKernelsFor(InstructionSet wanted);

}  // namespace veldor
