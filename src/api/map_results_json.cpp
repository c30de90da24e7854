/*
 * Builds the results document's map object from a problem and its map settlements, given in the
 * map's order. mapResultsJson finds the smallest and largest settlement and writes the layout and
 * sections. For a grid, it adds the neighbour distortion and the settlements as rows; for a list,
 * it adds the points' positions beside the flat settlements. The distortion part calls
 * mapGridDistortion and judgedDirections. It writes a "judgement" object only when the grid was
 * judged against a limit.
 */
#include "api/map_results_json.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "api/map_distortion.h"
#include "input/map_layout.h"

namespace veldor::api {

namespace {

using json = nlohmann::ordered_json;
using distortion::GridDirection;
using distortion::GridPair;

json pairOf(double x, double y) { return json::array({x, y}); }

// k is zero-based and is written as a one-based point number.
json placeJson(const MapLayout& layout, std::int64_t k, double settlement) {
  const MapPosition position = layout.at(k);
  return {{"point", k + 1},
          {"x", static_cast<double>(position.x)},
          {"y", static_cast<double>(position.y)},
          {"settlement", settlement}};
}

// Antidiagonal, and any value outside the four names, falls through to "antidiagonal".
std::string_view directionName(GridDirection direction) {
  switch (direction) {
    case GridDirection::kAlongX:
      return "x";
    case GridDirection::kAlongY:
      return "y";
    case GridDirection::kDiagonal:
      return "diagonal";
    case GridDirection::kAntidiagonal:
      break;
  }
  return "antidiagonal";
}

// A missing pair is written as JSON null. first and second are zero-based node indices, written
// one-based, and their plan positions come from the layout.
json gridPairJson(const MapLayout& layout, const std::optional<GridPair>& pair) {
  if (!pair) return nullptr;
  const MapPosition first = layout.at(static_cast<std::int64_t>(pair->first));
  const MapPosition second = layout.at(static_cast<std::int64_t>(pair->second));
  return {{"first", pair->first + 1},
          {"second", pair->second + 1},
          {"direction", directionName(pair->direction)},
          {"from", pairOf(first.x, first.y)},
          {"to", pairOf(second.x, second.y)},
          {"differential_settlement", pair->differential},
          {"angular_distortion", pair->angularDistortion}};
}

// The pairs of a direction against the limit: their count, the count and share above it,
// the largest angular distortion over the limit (null without pairs) and whether any exceeds.
json directionJson(const DirectionJudgement& judged) {
  // exceeds is true exactly when at least one pair is over the limit.
  return {{"pairs", judged.count.compared},
          {"over_limit", judged.count.overLimit},
          {"fraction_over", judged.count.fractionOver()},
          {"worst_ratio", judged.worstRatio ? json(*judged.worstRatio) : json(nullptr)},
          {"exceeds", judged.count.overLimit > 0}};
}

// The grid's pairs judged against the problem's limit of angular distortion.
json judgementJson(const MapDistortion& result) {
  // Slots 0 to 3 of judged are x, y, diagonal and all, in judgedDirections' order. grid.limit must
  // be set, which distortionJson checks.
  const auto judged = judgedDirections(result.grid);
  return {{"limit", *result.grid.limit},
          {"criterion", result.criterion.empty() ? json(nullptr) : json(result.criterion)},
          {"along_x", directionJson(judged[0])},
          {"along_y", directionJson(judged[1])},
          {"diagonal", directionJson(judged[2])},
          {"all", directionJson(judged[3])}};
}

// The grid's distortion; null when there is none.
json distortionJson(const Problem& problem, std::span<const double> settlements,
                    const MapLayout& layout) {
  const std::optional<MapDistortion> result = mapGridDistortion(problem, settlements);
  // A grid that the accumulator refuses gets a "distortion" of null rather than an absent key.
  if (!result) return nullptr;
  const distortion::GridDistortion& grid = result->grid;
  json worst = json::array();
  for (const GridPair& pair : grid.worst) worst.push_back(gridPairJson(layout, pair));
  json document = {{"largest_along_x", gridPairJson(layout, grid.largestAlongX)},
                   {"largest_along_y", gridPairJson(layout, grid.largestAlongY)},
                   {"largest_diagonal", gridPairJson(layout, grid.largestDiagonal)},
                   {"worst", worst},
                   {"pairs_compared", grid.pairsCompared}};
  if (grid.limit) document["judgement"] = judgementJson(*result);
  return document;
}

json sectionsJson(const MapRequest& map) {
  json sections = json::array();
  for (const MapSection& section : map.sections)
    sections.push_back({{"id", section.id},
                        {"from", pairOf(section.from.x, section.from.y)},
                        {"to", pairOf(section.to.x, section.to.y)}});
  return sections;
}

}  // namespace

json mapResultsJson(const veldor_run& run) {
  return mapResultsJson(run.problem, run.mapSettlement);
}

json mapResultsJson(const Problem& problem, std::span<const double> settlements) {
  // The problem must have a map, and settlements must hold at least layout.count() values.
  const MapRequest& map = *problem.map;
  const MapLayout layout(map);
  std::int64_t lowest = 0;
  std::int64_t highest = 0;
  // Both indices start at point 0 and move only on a strict comparison, so ties keep the earliest
  // point. For example, settlements 5, 3, 3, 8 give lowest 1 and highest 3.
  for (std::int64_t k = 1; k < layout.count(); ++k) {
    const auto at = static_cast<std::size_t>(k);
    if (settlements[at] < settlements[static_cast<std::size_t>(lowest)]) lowest = k;
    if (settlements[at] > settlements[static_cast<std::size_t>(highest)]) highest = k;
  }
  json document;
  // Any kind other than the list kind is written as "grid".
  document["kind"] = map.kind == kMapList ? "points" : "grid";
  if (map.kind == kMapGrid)
    document["grid"] = {{"origin", pairOf(map.originX, map.originY)},
                        {"spacing", pairOf(map.spacingX, map.spacingY)},
                        {"counts", json::array({map.countX, map.countY})},
                        {"rotation", map.rotation}};
  document["count"] = layout.count();
  document["start_layer"] = map.startLayer;
  document["sections"] = sectionsJson(map);
  document["minimum"] = placeJson(layout, lowest, settlements[static_cast<std::size_t>(lowest)]);
  document["maximum"] = placeJson(layout, highest, settlements[static_cast<std::size_t>(highest)]);
  if (map.kind == kMapGrid) {
    document["distortion"] = distortionJson(problem, settlements, layout);
    json rows = json::array();
    const std::span<const double> all = settlements;
    // Row j takes settlements j*countX up to j*countX + countX - 1. For example, with countX 3,
    // row 2 holds indices 6, 7 and 8, so there must be countX*countY settlements.
    for (std::int32_t j = 0; j < map.countY; ++j) {
      const auto row = all.subspan(static_cast<std::size_t>(j) * map.countX,
                                   static_cast<std::size_t>(map.countX));
      rows.push_back(json(std::vector<double>(row.begin(), row.end())));
    }
    document["settlements"] = std::move(rows);
  } else {
    // For a list, the positions array runs parallel to the flat settlements array, index by index.
    json points = json::array();
    for (std::int64_t k = 0; k < layout.count(); ++k) {
      const MapPosition position = layout.at(k);
      points.push_back(pairOf(position.x, position.y));
    }
    document["points"] = std::move(points);
    document["settlements"] = std::vector<double>(settlements.begin(), settlements.end());
  }
  return document;
}

}  // namespace veldor::api
