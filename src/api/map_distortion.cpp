#include "api/map_distortion.h"

#include <variant>

#include "model/unit_system.h"

namespace veldor::api {

std::optional<distortion::GridDistortion> mapGridDistortion(const veldor_run& run) {
  if (!run.problem.map || run.problem.map->kind != kMapGrid || run.mapSettlement.empty())
    return std::nullopt;
  const MapRequest& map = *run.problem.map;
  const double units = static_cast<double>(settlementUnitFactorFor(run.problem.unitSystem));
  const distortion::GridShape shape{static_cast<std::size_t>(map.countX),
                                    static_cast<std::size_t>(map.countY), map.spacingX * units,
                                    map.spacingY * units};
  auto started = distortion::GridDistortionAccumulator::start(shape, kMapWorstPairs);
  auto* accumulator = std::get_if<distortion::GridDistortionAccumulator>(&started);
  if (accumulator == nullptr || accumulator->addRows(run.mapSettlement)) return std::nullopt;
  auto finished = accumulator->finish();
  auto* result = std::get_if<distortion::GridDistortion>(&finished);
  if (result == nullptr) return std::nullopt;
  return std::move(*result);
}

}  // namespace veldor::api
