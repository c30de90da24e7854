#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "stress/polygon_edges.h"
#include "stress/stress_options.h"

namespace veldor {

// One polygon beneath one settlement point: what its depth loop needs, worked out once for
// the point. The edges whose line passes through the point are left out.
struct PolygonBeneathPoint {
  std::span<const PlanPoint> vertices;
  PlanPoint at;
  std::span<const PolygonEdge> edges;
  double winding;
  double pressure;
};

// The polygon's edges seen from `at`, into `edges` (its storage reused from point to point).
PolygonBeneathPoint polygonBeneathPoint(std::span<const PlanPoint> vertices, PlanPoint at,
                                        double pressure, std::vector<PolygonEdge>& edges);

// The polygon's depth loop of one instruction set: adds pressure x polygonVerticalStress at
// count depths below the loaded level (each >= 0) to the stress increases, bit for bit as the
// scalar function.
struct PolygonKernels {
  void (*addPolygon)(const PolygonBeneathPoint& pair, const double* depths, double* stress,
                     std::int32_t count);
};

// Each returns null when this build holds no loop for its instruction set.
const PolygonKernels* portablePolygonKernels();
const PolygonKernels* sse2PolygonKernels();
const PolygonKernels* avx2PolygonKernels();
const PolygonKernels* avx512PolygonKernels();

// The loop of the given set when available, else of the widest available one below it.
const PolygonKernels& polygonKernelsFor(InstructionSet wanted);

}  // namespace veldor
