/*
 * Writes the settlement map's filled bands as one GeoJSON FeatureCollection string. mapGeoJson
 * rebuilds the surface and band levels from the MapView and asks bandOutlines for each band's
 * areas. It then writes one Feature for each band that has areas. polygonText writes an area as
 * its outer ring followed by its holes, each through ringText; jsonString quotes the unit, and
 * every number goes through valueText.
 */
#include "html/map_geojson.h"

#include <cstdio>

#include "html/band_outlines.h"
#include "html/map_surface.h"
#include "model/value_text.h"

namespace veldor::html {

namespace {

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// A ring closed by repeating its first position.
std::string ringText(const Polygon& ring) {
  std::string out = "[";
  // k runs up to ring.size() inclusive, so the last index wraps to 0 and the first position is
  // written again: a triangle gives four positions.
  for (std::size_t k = 0; k <= ring.size(); ++k) {
    const PlanXY& p = ring[k % ring.size()];
    if (k > 0) out += ",";
    out += '[';
    out += valueText(p.x);
    out += ',';
    out += valueText(p.y);
    out += ']';
  }
  return out + "]";
}

std::string polygonText(const BandArea& area) {
  std::string out = "[";
  out += ringText(area.outer);
  for (const Polygon& hole : area.holes) {
    out += ',';
    out += ringText(hole);
  }
  return out + "]";
}

}  // namespace

std::string mapGeoJson(const MapView& map, const std::string& settlementUnit) {
  const std::vector<BandOutline> bands = bandOutlines(mapSurface(map), mapLevels(map));
  std::string out = "{\"type\":\"FeatureCollection\",\"features\":[";
  bool first = true;
  for (const BandOutline& band : bands) {
    // A band without areas writes nothing, and first keeps the commas only between the Features
    // actually written.
    if (band.areas.empty()) continue;
    out += first ? "\n" : ",\n";
    first = false;
    out += "{\"type\":\"Feature\",\"properties\":{\"lower\":" + valueText(band.lower) +
           ",\"upper\":" + valueText(band.upper) + ",\"unit\":" + jsonString(settlementUnit) +
           "},\"geometry\":{";
    // One area gives a Polygon; two or more give a MultiPolygon whose coordinates are a list of
    // such polygons.
    if (band.areas.size() == 1) {
      out += "\"type\":\"Polygon\",\"coordinates\":" + polygonText(band.areas.front());
    } else {
      out += "\"type\":\"MultiPolygon\",\"coordinates\":[";
      for (std::size_t k = 0; k < band.areas.size(); ++k) {
        if (k > 0) out += ",";
        out += polygonText(band.areas[k]);
      }
      out += "]";
    }
    out += "}}";
  }
  return out + "\n]}\n";
}

}  // namespace veldor::html
