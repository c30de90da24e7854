/*
 * Works out the differential settlement and angular distortion between neighbouring nodes of a
 * grid map, then splits the judgement by direction. mapGridDistortion builds the grid shape,
 * scaling the spacings into the settlement unit, passes every settlement to the accumulator and
 * finishes it. It keeps the criterion name only for a limit that names one. judgedDirections then
 * takes the finished grid and gives the counts and worst ratios along x, along y, on the diagonals
 * and over all pairs.
 */
#include "api/map_distortion.h"

#include <variant>

#include "model/distortion_criteria.h"
#include "model/unit_system.h"

namespace veldor::api {

std::optional<MapDistortion> mapGridDistortion(const veldor_run& run) {
  return mapGridDistortion(run.problem, run.mapSettlement);
}

std::optional<MapDistortion> mapGridDistortion(const Problem& problem,
                                               std::span<const double> settlements) {
  if (!problem.map || problem.map->kind != kMapGrid || settlements.empty()) return std::nullopt;
  const MapRequest& map = *problem.map;
  const DistortionLimit& limit = problem.distortion.limits.angularDistortion;
  // Scaling the spacings into the settlement unit makes differential divided by distance a
  // dimensionless ratio.
  const double units = static_cast<double>(settlementUnitFactorFor(problem.unitSystem));
  const distortion::GridShape shape{static_cast<std::size_t>(map.countX),
                                    static_cast<std::size_t>(map.countY), map.spacingX * units,
                                    map.spacingY * units};
  // The problem's checks have made sure a criterion named is one of angular distortion.
  auto started =
      distortion::GridDistortionAccumulator::start(shape, kMapWorstPairs, limitRatio(limit));
  auto* accumulator = std::get_if<distortion::GridDistortionAccumulator>(&started);
  // A refused start, or a true result from addRows, gives none.
  if (accumulator == nullptr || accumulator->addRows(settlements)) return std::nullopt;
  auto finished = accumulator->finish();
  auto* result = std::get_if<distortion::GridDistortion>(&finished);
  if (result == nullptr) return std::nullopt;
  // The criterion is kept only when the grid was judged against a limit and that limit was not
  // given as a plain value.
  const bool named = result->limit.has_value() && !limit.value;
  return MapDistortion{std::move(*result), named ? limit.criterion : std::string()};
}

std::array<DirectionJudgement, 4> judgedDirections(const distortion::GridDistortion& grid) {
  // The grid must have a limit; callers check grid.limit before calling.
  const double limit = *grid.limit;
  std::array<DirectionJudgement, 4> judged;
  const std::optional<distortion::GridPair>* largest[] = {&grid.largestAlongX, &grid.largestAlongY,
                                                          &grid.largestDiagonal};
  const distortion::GridPairCount* counts[] = {&grid.alongX, &grid.alongY, &grid.diagonal};
  DirectionJudgement& all = judged[3];
  for (std::size_t d = 0; d < 3; ++d) {
    judged[d].count = *counts[d];
    if (*largest[d]) judged[d].worstRatio = (*largest[d])->angularDistortion / limit;
    all.count.compared += counts[d]->compared;
    all.count.overLimit += counts[d]->overLimit;
    // The "all" slot holds the largest ratio among directions that have pairs. For example, ratios
    // 0.8, none and 1.3 give 1.3.
    if (judged[d].worstRatio && (!all.worstRatio || *judged[d].worstRatio > *all.worstRatio))
      all.worstRatio = judged[d].worstRatio;
  }
  return judged;
}

}  // namespace veldor::api
