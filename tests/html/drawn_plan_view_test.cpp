/*
 * Checks how planViewSvg draws the drawn loads of a page, by searching its SVG text with string
 * finds and regular expressions. site() builds one page holding a building polygon, a pit and a
 * road embankment. The tests read the plot's frame rectangle out of the SVG and measure the drawn
 * coordinates against it. This lets them check extents without knowing the plot's scale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "html/plan_view.h"

namespace veldor::html {
namespace {

// Sets only the id, kind and vertices; each caller then sets the fields its kind uses, such as
// pressure, depth or width.
DrawnLoad drawn(std::string id, std::int32_t kind, std::vector<PlanVertex> vertices) {
  DrawnLoad load;
  load.id = std::move(id);
  load.kind = kind;
  load.vertices = std::move(vertices);
  return load;
}

// An L-shaped building, a pit beside it and a road embankment along X below both, in metres.
PageData site() {
  PageData page;
  page.units = {"m", "kPa", "kN", "mm"};
  DrawnLoad building =
      drawn("BUILDING", kPolygonLoad, {{0, 0}, {20, 0}, {20, 8}, {8, 8}, {8, 20}, {0, 20}});
  building.pressure = 60;
  DrawnLoad pit = drawn("PIT", kExcavationLoad, {{30, 0}, {40, 0}, {40, 12}, {30, 12}});
  pit.depth = 3;
  DrawnLoad road = drawn("ROAD", kEmbankmentLoad, {{0, -20}, {40, -20}});
  road.unitWeight = 20;
  road.height = 2.5;
  road.width = 12;
  road.sideSlope = 2;
  // The number paired with each load is the one the page prints for it: for the road, 20 kN/m³ ×
  // 2.5 m = 50, shown later as "50.0 kPa on its crest".
  page.drawnLoads = {{building, 60}, {pit, -57}, {road, 50}};
  page.points.push_back({1, 5, 5, 10, {}, {}, {}});
  return page;
}

std::vector<std::smatch> matches(const std::string& text, const std::regex& pattern) {
  return {std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()};
}

TEST(DrawnPlanView, EachLoadIsAGroupWithItsKindAndIdTheExcavationHatched) {
  const std::string svg = planViewSvg(site());
  for (const char* group : {"<g class=\"drawn-load\" data-kind=\"polygon\" data-id=\"BUILDING\">",
                            "<g class=\"drawn-load\" data-kind=\"excavation\" data-id=\"PIT\">",
                            "<g class=\"drawn-load\" data-kind=\"embankment\" data-id=\"ROAD\">"})
    EXPECT_NE(svg.find(group), std::string::npos) << group;
  // The hatch pattern is defined once and referenced by both the pit's outline and its legend
  // swatch.
  EXPECT_EQ(matches(svg, std::regex("<pattern id=\"excavation-hatch\"")).size(), 1u);
  EXPECT_EQ(matches(svg, std::regex("fill=\"url\\(#excavation-hatch\\)\"")).size(), 2u)
      << "the pit's outline and its legend swatch";
  // The building's six vertices, the pit labelled with its depth.
  const std::smatch building =
      matches(svg, std::regex("data-id=\"BUILDING\"><polygon "
                              "class=\"drawn-outline\" points=\"([^\"]*)\""))
          .at(0);
  // Six coordinate pairs in the outline, one for each corner of the L.
  EXPECT_EQ(matches(building[1].str(), std::regex("[-0-9.]+,[-0-9.]+")).size(), 6u);
  EXPECT_NE(svg.find("PIT <tspan class=\"area-load\">dug 3.00 m</tspan>"), std::string::npos);
  EXPECT_NE(
      svg.find("<title>Drawn load ROAD: embankment, crest 12.00 m wide, side slope 2.00 "
               "(H:V), unit weight 20.00 kN/m\u00b3 \u00d7 height 2.50 m, 50.0 kPa on its crest"),
      std::string::npos);
}

TEST(DrawnPlanView, AnEmbankmentsToesAndCrestRunAcrossTheWholePlot) {
  const std::string svg = planViewSvg(site());
  // The first frame rectangle gives the plot's left edge and width in SVG units.
  const std::smatch frame =
      matches(svg, std::regex("class=\"frame\" x=\"([0-9.]+)\" y=\"[0-9.]+\" width=\"([0-9.]+)\""))
          .at(0);
  const double left = std::stod(frame[1]);
  const double right = left + std::stod(frame[2]);
  std::vector<double> toes, crests;
  for (const char* cls : {"drawn-toe", "drawn-crest"}) {
    const auto lines =
        matches(svg, std::regex(std::string("class=\"") + cls +
                                "\" d=\"M([-0-9.]+) ([-0-9.]+)L([-0-9.]+) ([-0-9.]+)\""));
    ASSERT_EQ(lines.size(), 2u) << cls;
    for (const std::smatch& line : lines) {
      // Both toes and both crest lines must reach from the frame's left edge to its right, within
      // 0.051.
      EXPECT_NEAR(std::min(std::stod(line[1]), std::stod(line[3])), left, 0.051) << cls;
      EXPECT_NEAR(std::max(std::stod(line[1]), std::stod(line[3])), right, 0.051) << cls;
      // Equal y at both ends makes the line horizontal, as the road lies along X.
      EXPECT_EQ(line[2], line[4]) << "the road runs along X";
      (cls == std::string("drawn-toe") ? toes : crests).push_back(std::stod(line[2]));
    }
  }
  // Toes 2 x 11 m apart, crest edges 12 m apart, on one scale.
  EXPECT_NEAR(std::fabs(toes[0] - toes[1]) / std::fabs(crests[0] - crests[1]), 22.0 / 12.0, 0.01);
}

TEST(DrawnPlanView, ADiagonalStripIsItsBandCutToThePlot) {
  PageData page = site();
  // The centreline runs diagonally at 45 degrees, so its band must leave the frame through its
  // sides and not its ends.
  DrawnLoad wall = drawn("WALL", kStripLoad, {{0, 30}, {30, 60}});
  wall.width = 3;
  wall.pressure = 120;
  page.drawnLoads = {{wall, 120}};
  const std::string svg = planViewSvg(page);
  const std::smatch frame =
      matches(svg, std::regex("class=\"frame\" x=\"([0-9.]+)\" y=\"([0-9.]+)\" "
                              "width=\"([0-9.]+)\" height=\"([0-9.]+)\""))
          .at(0);
  const double x0 = std::stod(frame[1]), y0 = std::stod(frame[2]);
  const double x1 = x0 + std::stod(frame[3]), y1 = y0 + std::stod(frame[4]);
  const std::smatch band = matches(svg, std::regex("data-kind=\"strip\" data-id=\"WALL\"><polygon "
                                                   "class=\"drawn-outline\" points=\"([^\"]*)\""))
                               .at(0);
  const std::string points = band[1].str();
  const auto corners = matches(points, std::regex("([-0-9.]+),([-0-9.]+)"));
  // A band cut to a rectangle keeps at least four corners.
  ASSERT_GE(corners.size(), 4u);
  bool reachesLeftOrBottom = false, reachesRightOrTop = false;
  for (const std::smatch& c : corners) {
    const double x = std::stod(c[1]), y = std::stod(c[2]);
    EXPECT_TRUE(x >= x0 - 0.05 && x <= x1 + 0.05 && y >= y0 - 0.05 && y <= y1 + 0.05)
        << x << "," << y;
    // SVG y grows downward, so the plot's bottom edge is y1 and its top is y0.
    reachesLeftOrBottom = reachesLeftOrBottom || x <= x0 + 0.05 || y >= y1 - 0.05;
    reachesRightOrTop = reachesRightOrTop || x >= x1 - 0.05 || y <= y0 + 0.05;
  }
  // Infinitely long: it runs out of the plot at both ends.
  EXPECT_TRUE(reachesLeftOrBottom && reachesRightOrTop) << points;
}

TEST(DrawnPlanView, APlanWithoutDrawnLoadsDrawsNoneOfTheirParts) {
  PageData page = site();
  page.drawnLoads.clear();
  const std::string svg = planViewSvg(page);
  // No drawn-load class, group or hatch may appear once the list is empty.
  EXPECT_EQ(svg.find("drawn"), std::string::npos);
  EXPECT_EQ(svg.find("excavation"), std::string::npos);
}

}  // namespace
}  // namespace veldor::html
