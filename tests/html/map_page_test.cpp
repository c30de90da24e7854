#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>

#include "html/band_outlines.h"
#include "html/map_figure.h"
#include "html/map_fixtures.h"
#include "html/map_surface.h"
#include "html/report_page.h"
#include "html/small_site_page.h"

namespace veldor::html {
namespace {

int countOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// The small site with a map of the plane s = 10 + 0.5 x + 0.25 y on a 10 x 10 grid turned 30
// degrees (levels 9 to 16 by 1, see the bands' tests), a section across it and one worst pair.
PageData pageWithMap() {
  PageData page = smallSitePage();
  page.map =
      gridMap(0, 0, 1, 1, 11, 11, 30, [](double x, double y) { return 10 + 0.5 * x + 0.25 * y; });
  page.map->sections = {{"A", -2, 6, 6, 6}};
  page.map->worst = {{0, 0, 1, 0, 0.002}};
  return page;
}

TEST(MapPage, ShowsBandsLegendSectionsAndWorstPairs) {
  const std::string html = reportPage(pageWithMap());
  ASSERT_NE(html.find("<section id=\"map\"><h2>Settlement map</h2>"), std::string::npos);
  EXPECT_EQ(countOf(html, "<path class=\"map-band\""), 7);
  // The legend from the highest level down: 16 to 9 mm, whole numbers for a step of 1.
  std::string labels;
  const std::regex label("map-legend-label\" x=\"[0-9.]+\" y=\"[0-9.]+\">([^<]*)<");
  for (std::sregex_iterator it(html.begin(), html.end(), label), end; it != end; ++it)
    labels += (*it)[1].str() + " ";
  EXPECT_EQ(labels, "16 15 14 13 12 11 10 9 ");
  EXPECT_NE(html.find("Total settlement (mm)"), std::string::npos);
  // 1 / 0.002 = 500.
  EXPECT_NE(html.find(">1/500</text>"), std::string::npos);
  EXPECT_EQ(countOf(html, "<svg class=\"section-chart\" data-id=\"A\""), 1);
  EXPECT_EQ(countOf(html, "class=\"section-line\""), 1);
  EXPECT_NE(html.find("<g class=\"area\" data-shape=\"rectangle\" data-id=\"F1\">"),
            std::string::npos);
}

TEST(MapPage, ASectionLeavingTheMapBreaksItsLine) {
  // A node without settlement on the section's way: the line stops round it and goes on.
  PageData page = pageWithMap();
  page.map->rotation = 0;
  page.map->sections = {{"B", 0.5, 5, 9.5, 5}};
  page.map->settlement[5 * 11 + 5] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(countOf(reportPage(page), "class=\"section-line\""), 2);
}

TEST(MapPage, AListOfPointsIsDrawnOnItsTriangles) {
  // The plane on the 25 points of a 4 x 4 square turned into a list: bands and a section.
  PageData page = smallSitePage();
  page.map = MapView{};
  for (int k = 0; k < 25; ++k) {
    const float x = static_cast<float>(k % 5), y = static_cast<float>(k / 5);
    page.map->x.push_back(x);
    page.map->y.push_back(y);
    page.map->settlement.push_back(10 + 0.5 * x + 0.25 * y);
  }
  page.map->sections = {{"C", 0, 2, 4, 2}};
  const std::string html = reportPage(page);
  EXPECT_GE(countOf(html, "<path class=\"map-band\""), 3);
  EXPECT_EQ(countOf(html, "class=\"section-line\""), 1);
  EXPECT_NE(html.find("at 25 points, taken as linear on the Delaunay triangles"),
            std::string::npos);
}

TEST(MapPage, AMapWhosePointsDoNotMatchIsNotDrawn) {
  PageData page = pageWithMap();
  page.map->settlement.pop_back();  // 120 settlements for 11 x 11 points
  std::string html = reportPage(page);
  EXPECT_NE(html.find("The map is not drawn"), std::string::npos);
  EXPECT_EQ(countOf(html, "map-band\""), 0);
  page = pageWithMap();
  page.map->spacingY = 0;
  EXPECT_NE(reportPage(page).find("The map is not drawn"), std::string::npos);
  page = pageWithMap();
  page.map->countX = page.map->countY = 0;
  page.map->x.pop_back();  // a list with a position short
  EXPECT_NE(reportPage(page).find("The map is not drawn"), std::string::npos);
}

TEST(MapPage, WithoutAMapThePageHasNoMapSection) {
  const std::string html = reportPage(smallSitePage());
  EXPECT_EQ(html.find("id=\"map\""), std::string::npos);
  EXPECT_EQ(html.find("map-band"), std::string::npos);
}

TEST(MapPage, BandsDoNotGrowWithTheCountOfCells) {
  // The same trough and slope on 100 x 100 and 400 x 400 points: the finer grid draws its
  // bands with about as many vertices, not 16 times as many.
  const PlanField field = [](double x, double y) {
    return 20 * std::exp(-((x - 30) * (x - 30) + (y - 40) * (y - 40)) / 400) + 0.05 * x;
  };
  PageData page = smallSitePage();
  auto bandBytes = [&](int count) {
    page.map = gridMap(0, 0, 100.0 / (count - 1), 80.0 / (count - 1), count, count, 15, field);
    const MapSurface surface = mapSurface(*page.map);
    const std::string svg =
        mapFigureSvg(page, surface, bandOutlines(surface, mapLevels(*page.map)));
    return static_cast<double>(svg.size());
  };
  const double coarse = bandBytes(100);
  const double fine = bandBytes(400);
  EXPECT_LT(fine, 1.5 * coarse);
  EXPECT_LT(fine, 200000);
}

}  // namespace
}  // namespace veldor::html
