#pragma once

#include <optional>
#include <string>

#include "api/api_run.h"
#include "html/page_data.h"

namespace veldor::api {

// The map of an analysed run as the page and the GeoJSON draw it: the grid's geometry (counts
// 0 for a list), every point's plan position and settlement, the sections and, for a grid,
// the worst angular distortions between neighbours. None without map results.
std::optional<html::MapView> mapViewOf(const veldor_run& run);

// The map's filled bands as GeoJSON text; an empty FeatureCollection without map results.
std::string mapGeoJsonText(const veldor_run& run);

}  // namespace veldor::api
