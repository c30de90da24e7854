/*
 * Builds, for one load beneath one settlement point under Boussinesq, the depth-independent values
 * its lane loop needs, and picks the table of lane loops for an instruction set. addInLanes builds
 * each record and passes it straight to the matching loop of that table.
 */
#include "stress/drawn_shape_kernels.h"

#include "stress/instruction_sets.h"
#include "stress/plan_offsets.h"

namespace veldor {

StripBeneathPoint stripBeneathPoint(const PressedLoad& strip, PlanVertex at) {
  const double left = leftOf(strip.vertices[0], strip.vertices[1], at);
  // Left unset when the pressure does not rise, because addStrip then never reads it.
  const strip_lanes::LinearStripPlace rising =
      strip.pressureRise == 0.0
          ? strip_lanes::LinearStripPlace{}
          : strip_lanes::linearStripPlace(0.5 * strip.width - left, strip.width);
  return {&strip, at, strip_lanes::uniformStripEdges(left, strip.width), rising};
}

EmbankmentBeneathPoint embankmentBeneathPoint(const PressedLoad& embankment, PlanVertex at) {
  // The embankment takes its offset to the right, the negated left, as the scalar path does.
  const double right = -leftOf(embankment.vertices[0], embankment.vertices[1], at);
  return {&embankment, at, strip_lanes::embankmentPlace(embankment.section, right)};
}

PointLoadBeneathPoint pointLoadBeneathPoint(const PressedLoad& point, PlanVertex at) {
  return {&point, at, planDistance(point.vertices[0], at)};
}

LineLoadBeneathPoint lineLoadBeneathPoint(const PressedLoad& line, PlanVertex at) {
  return {&line, at, segmentPlace(line.vertices[0], line.vertices[1], at)};
}

const DrawnShapeKernels& drawnShapeKernelsFor(InstructionSet wanted) {
  const DrawnShapeKernels* kernels = nullptr;
  switch (usableInstructionSet(wanted)) {
    case InstructionSet::kSse2:
      kernels = sse2DrawnShapeKernels();
      break;
    case InstructionSet::kAvx2:
      kernels = avx2DrawnShapeKernels();
      break;
    case InstructionSet::kAvx512:
      kernels = avx512DrawnShapeKernels();
      break;
    default:
      break;
  }
  // An instruction set for which this build holds no loops falls back to the portable table.
  return kernels != nullptr ? *kernels : *portableDrawnShapeKernels();
}

}  // namespace veldor
