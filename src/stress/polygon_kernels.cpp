/*
 * Prepares a polygon for one settlement point and picks the polygon depth loop for an instruction
 * set. polygonBeneathPoint keeps the edges whose line misses the point. It flags whether each kept
 * edge continues the one before it and whether the last closes onto the first. polygonKernelsFor
 * maps the usable set to its kernel table.
 */
#include "stress/polygon_kernels.h"

#include <cstddef>

#include "stress/instruction_sets.h"

namespace veldor {

PolygonBeneathPoint polygonBeneathPoint(std::span<const PlanPoint> vertices, PlanPoint at,
                                        double pressure, std::vector<PolygonEdge>& edges) {
  edges.clear();
  bool firstKept = false;
  std::size_t lastKept = 0;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const PlanPoint& from = vertices[i];
    const PlanPoint& to = vertices[(i + 1) % vertices.size()];
    PolygonEdge edge = edgeSeenFrom({from.x - at.x, from.y - at.y}, {to.x - at.x, to.y - at.y});
    if (edge.turn == 0.0) continue;
    if (i == 0) firstKept = true;
    // True only when the previous edge was kept as well. For example, with edges 0, 1 and 3 kept,
    // edge 1 is marked and edge 3 is not.
    edge.startsAtLastEnd = !edges.empty() && lastKept + 1 == i;
    edges.push_back(edge);
    lastKept = i;
  }
  // Set only on the last kept edge, and only when there are at least two edges and both edge 0 and
  // the final edge survived.
  if (edges.size() > 1)
    edges.back().endsAtFirstStart = firstKept && lastKept + 1 == vertices.size();
  return {vertices, at, edges, windingOf(vertices), pressure};
}

const PolygonKernels& polygonKernelsFor(InstructionSet wanted) {
  const PolygonKernels* kernels = nullptr;
  switch (usableInstructionSet(wanted)) {
    case InstructionSet::kSse2:
      kernels = sse2PolygonKernels();
      break;
    case InstructionSet::kAvx2:
      kernels = avx2PolygonKernels();
      break;
    case InstructionSet::kAvx512:
      kernels = avx512PolygonKernels();
      break;
    default:
      break;
  }
  // A set that is available but whose polygon table is null falls back to the portable loop.
  return kernels != nullptr ? *kernels : *portablePolygonKernels();
}

}  // namespace veldor
