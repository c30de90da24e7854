#pragma once

#include <cstdint>
#include <vector>

#include "model/plan_vertex.h"
#include "model/problem_data.h"
#include "model/rigid_footing.h"

namespace veldor {

// How finely a rigid footing is cut. A rectangle takes `across` cells along its shorter side
// and, along the longer, as many as keep the cells nearest to square, from `across` up to
// `alongAtMost`. A circle takes `rings` rings of equal width and `sectors` equal sectors, each
// cell's arcs drawn as `chords` chords: its cells tile the regular polygon of sectors x chords
// sides inscribed in it (sectors x chords a multiple of 4). The cells narrow toward the edges.
struct FootingSubdivision {
  std::int32_t across = 12;
  std::int32_t alongAtMost = 24;
  std::int32_t rings = 6;
  std::int32_t sectors = 16;
  std::int32_t chords = 4;
};

// A rigid footing's cells, with no pressure yet, row by row as RigidFooting keeps them, and
// the count of cells in a row.
std::int32_t cellsPerRow(const LoadedArea& area, const FootingSubdivision& subdivision = {});
std::vector<ContactCell> footingCells(const LoadedArea& area,
                                      const FootingSubdivision& subdivision = {});

// The area of an outline (positive counter-clockwise) and its centroid.
double outlineArea(const std::vector<PlanVertex>& outline);
PlanVertex outlineCentroid(const std::vector<PlanVertex>& outline);

}  // namespace veldor
