#pragma once

// The depth loop of a polygon, written once for lanes of any width. Each
// drawn_load_kernels_*.cpp file instantiates it with its own lane type, defined in an unnamed
// namespace, so every instantiation stays inside the file compiled for its instruction set.
// The lane type L provides Doubles (L::kWidth lanes; a plain double for one lane),
// lane(v, i)/setLane(v, i, x) and sqrt. Every operation is the IEEE operation of the scalar
// function, lane by lane, in the same order (polygon_edges.h), so each lane gets its bits.

#include <cstdint>

#include "stress/lane_basics.h"
#include "stress/polygon_edges.h"
#include "stress/polygon_kernels.h"

namespace veldor::polygon_lanes {
namespace {

template <class L>
void addPolygon(const PolygonBeneathPoint& pair, const double* depths, double* stress,
                std::int32_t count) {
  using D = typename L::Doubles;
  for (std::int32_t k = 0; k < count; k += L::kWidth) {
    const std::int32_t lanes = count - k;
    const D z = depth_lanes::loadLanes<L, D>(depths + k, lanes, 1.0);
    const D zSquared = z * z;
    // Each vertex's distance once: an edge that begins where the one before it ends, and the
    // last when it ends where the first begins, take it from there.
    D sum{};
    D firstReach{};
    D lastReach{};
    for (const PolygonEdge& edge : pair.edges) {
      const D reachA = edge.startsAtLastEnd ? lastReach : reachOf<L>(edge.planSquared[0], zSquared);
      const D reachB =
          edge.endsAtFirstStart ? firstReach : reachOf<L>(edge.planSquared[1], zSquared);
      if (&edge == pair.edges.data()) firstReach = reachA;
      sum += edgeTriangle(edge, z, zSquared, reachA, reachB);
      lastReach = reachB;
    }
    const D share = pair.winding * sum / kTwoPi;
    const D total = depth_lanes::loadLanes<L, D>(stress + k, lanes, 0.0) + pair.pressure * share;
    depth_lanes::storeLanes<L>(stress + k, total, lanes);
  }
}

}  // namespace
}  // namespace veldor::polygon_lanes
