#pragma once

#include <string>

#include "html/page_data.h"

namespace veldor::html {

// The settlement map's filled bands as GeoJSON text (RFC 7946): a FeatureCollection with one
// Feature for each band that covers part of the map, its geometry a Polygon (one area) or a
// MultiPolygon and its properties the band's "lower" and "upper" settlements and their "unit".
// Rings are closed, outlines counter-clockwise and holes clockwise. Positions are the problem's
// plan coordinates (X, Y) as written, shortest form that reads back to the same double: local
// site coordinates, not longitude and latitude.
std::string mapGeoJson(const MapView& map, const std::string& settlementUnit);

}  // namespace veldor::html
