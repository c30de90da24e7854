#include "api/map_view.h"

#include "api/map_distortion.h"
#include "api/result_records.h"
#include "html/map_geojson.h"
#include "input/map_layout.h"

namespace veldor::api {

namespace {

html::MapJudgementView judgementView(const MapDistortion& distortion) {
  html::MapJudgementView view;
  view.limit = *distortion.grid.limit;
  view.criterion = distortion.criterion;
  const auto judged = judgedDirections(distortion.grid);
  for (std::size_t d = 0; d < 3; ++d) {
    view.pairs[d] = judged[d].count.compared;
    view.overLimit[d] = judged[d].count.overLimit;
  }
  view.worstRatio = judged[3].worstRatio.value_or(0.0);
  return view;
}

}  // namespace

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
    const distortion::GridDistortion& grid = distortion->grid;
    for (const distortion::GridPair& pair : grid.worst) {
      const MapPosition first = layout.at(static_cast<std::int64_t>(pair.first));
      const MapPosition second = layout.at(static_cast<std::int64_t>(pair.second));
      view.worst.push_back({first.x, first.y, second.x, second.y, pair.angularDistortion,
                            grid.limit && pair.angularDistortion > *grid.limit});
    }
    if (grid.limit) view.judgement = judgementView(*distortion);
  }
  return view;
}

std::string mapGeoJsonText(const veldor_run& run) {
  const std::optional<html::MapView> view = mapViewOf(run);
  if (!view) return "{\"type\":\"FeatureCollection\",\"features\":[]}\n";
  return html::mapGeoJson(*view, unitsOf(run.problem.unitSystem).settlement);
}

}  // namespace veldor::api
