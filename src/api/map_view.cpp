#include "api/map_view.h"

#include "api/map_distortion.h"
#include "api/result_records.h"
#include "html/map_geojson.h"
#include "input/map_layout.h"

namespace veldor::api {

std::optional<html::MapView> mapViewOf(const veldor_run& run) {
  if (!run.problem.map || run.mapSettlement.empty()) return std::nullopt;
  const MapRequest& map = *run.problem.map;
  const MapLayout layout(map);
  html::MapView view;
  if (map.kind == kMapGrid) {
    view.countX = map.countX;
    view.countY = map.countY;
    view.originX = map.originX;
    view.originY = map.originY;
    view.spacingX = map.spacingX;
    view.spacingY = map.spacingY;
    view.rotation = map.rotation;
  }
  view.x.reserve(static_cast<std::size_t>(layout.count()));
  view.y.reserve(static_cast<std::size_t>(layout.count()));
  for (std::int64_t k = 0; k < layout.count(); ++k) {
    const MapPosition position = layout.at(k);
    view.x.push_back(position.x);
    view.y.push_back(position.y);
  }
  view.settlement = run.mapSettlement;
  for (const MapSection& section : map.sections)
    view.sections.push_back(
        {section.id, section.from.x, section.from.y, section.to.x, section.to.y});
  if (const auto distortion = mapGridDistortion(run)) {
    for (const distortion::GridPair& pair : distortion->worst) {
      const MapPosition first = layout.at(static_cast<std::int64_t>(pair.first));
      const MapPosition second = layout.at(static_cast<std::int64_t>(pair.second));
      view.worst.push_back({first.x, first.y, second.x, second.y, pair.angularDistortion});
    }
  }
  return view;
}

std::string mapGeoJsonText(const veldor_run& run) {
  const std::optional<html::MapView> view = mapViewOf(run);
  if (!view) return "{\"type\":\"FeatureCollection\",\"features\":[]}\n";
  return html::mapGeoJson(*view, unitsOf(run.problem.unitSystem).settlement);
}

}  // namespace veldor::api
