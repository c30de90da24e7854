#include "html/map_geojson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "html/map_fixtures.h"

namespace veldor::html {
namespace {

using nlohmann::json;

constexpr double kPi = 3.14159265358979323846;

double twiceSignedArea(const json& ring) {
  double twice = 0;
  for (std::size_t k = 0; k + 1 < ring.size(); ++k) {
    twice += ring[k][0].get<double>() * ring[k + 1][1].get<double>() -
             ring[k + 1][0].get<double>() * ring[k][1].get<double>();
  }
  return twice;
}

// The structure RFC 7946 asks of polygons: closed linear rings of four or more positions, the
// first counter-clockwise, the others clockwise; here also every position on the grid, from
// (2, -1) at 8 by 6 turned 40 degrees.
void expectPolygon(const json& polygon) {
  ASSERT_TRUE(polygon.is_array());
  ASSERT_GE(polygon.size(), 1u);
  const double turn = 40 * kPi / 180;
  for (std::size_t r = 0; r < polygon.size(); ++r) {
    const json& ring = polygon[r];
    ASSERT_GE(ring.size(), 4u);
    EXPECT_EQ(ring.front(), ring.back());
    if (r == 0) {
      EXPECT_GT(twiceSignedArea(ring), 0);
    } else {
      EXPECT_LT(twiceSignedArea(ring), 0);
    }
    for (const json& position : ring) {
      ASSERT_EQ(position.size(), 2u);
      const double x = position[0].get<double>() - 2, y = position[1].get<double>() + 1;
      const double u = x * std::cos(turn) + y * std::sin(turn);
      const double v = -x * std::sin(turn) + y * std::cos(turn);
      EXPECT_TRUE(u > -1e-9 && u < 8 + 1e-9 && v > -1e-9 && v < 6 + 1e-9) << position;
    }
  }
}

TEST(MapGeoJson, BandsAreFeaturesOfValidPolygons) {
  // A trough round (3.1, 3.9), near the grid's middle: round bands, the outer ones cut by its
  // sides.
  const MapView map = gridMap(2, -1, 0.5, 0.5, 17, 13, 40, [](double x, double y) {
    return 3 + (x - 3.1) * (x - 3.1) + (y - 3.9) * (y - 3.9);
  });
  const json collection = json::parse(mapGeoJson(map, "mm \"x\""));
  EXPECT_EQ(collection["type"], "FeatureCollection");
  const json& features = collection["features"];
  ASSERT_GE(features.size(), 3u);
  bool holes = false;
  double previousUpper = -1;
  for (const json& feature : features) {
    EXPECT_EQ(feature["type"], "Feature");
    const json& properties = feature["properties"];
    EXPECT_EQ(properties["unit"], "mm \"x\"");
    EXPECT_LT(properties["lower"].get<double>(), properties["upper"].get<double>());
    EXPECT_GE(properties["lower"].get<double>(), previousUpper);
    previousUpper = properties["upper"].get<double>();
    const json& geometry = feature["geometry"];
    if (geometry["type"] == "Polygon") {
      expectPolygon(geometry["coordinates"]);
      holes = holes || geometry["coordinates"].size() > 1;
    } else {
      ASSERT_EQ(geometry["type"], "MultiPolygon");
      ASSERT_GE(geometry["coordinates"].size(), 2u);
      for (const json& polygon : geometry["coordinates"]) expectPolygon(polygon);
    }
  }
  EXPECT_TRUE(holes);
  // The lowest band holds the trough's bottom, 3 at (3.1, 3.9).
  EXPECT_LE(features[0]["properties"]["lower"].get<double>(), 3);
}

}  // namespace
}  // namespace veldor::html
