#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "api/api_run.h"
#include "distortion/grid_distortion.h"

namespace veldor::api {

// The number of worst neighbouring pairs a grid map's distortion keeps.
inline constexpr std::size_t kMapWorstPairs = 10;

// A grid map's distortion and, when the problem sets a limit of angular distortion
// (distortion.limits.angular_distortion), the name of the published criterion it comes from;
// "" for a limit given as a value or no limit.
struct MapDistortion {
  distortion::GridDistortion grid;
  std::string criterion;
};

// The differential settlement and angular distortion between neighbouring nodes of an
// analysed grid map, its spacings taken in the settlement unit so that the distortion is a
// ratio, each pair judged against the problem's limit of angular distortion when it sets one;
// none for a list of points, a run without map results or a grid the accumulator refuses.
std::optional<MapDistortion> mapGridDistortion(const veldor_run& run);
// The same for the settlements of the problem's map given in the map's order.
std::optional<MapDistortion> mapGridDistortion(const Problem& problem,
                                               std::span<const double> settlements);

// The pairs of a direction against the limit, and the largest angular distortion over the
// limit; none without pairs.
struct DirectionJudgement {
  distortion::GridPairCount count;
  std::optional<double> worstRatio;
};

// The pairs along x, along y, on the diagonals and of all, in that order, against the limit
// of a grid judged against one.
std::array<DirectionJudgement, 4> judgedDirections(const distortion::GridDistortion& grid);

}  // namespace veldor::api
