// Writes the report page of a small site with a synthetic settlement map for the browser
// check: a trough under the footing on 120 x 90 points 0.1 m apart turned 20 degrees, two
// sections and three worst pairs. usage: synthetic_map_page PAGE.html
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "html/report_page.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: synthetic_map_page PAGE.html\n";
    return 2;
  }
  using namespace veldor::html;
  PageData page;
  page.title1 = "SYNTHETIC MAP";
  page.title2 = "A TROUGH UNDER ONE FOOTING";
  page.units = {"m", "kPa", "kN", "mm"};
  LoadedAreaView area;
  area.id = "F1";
  area.x = 5;
  area.y = 6;
  area.xLength = 2;
  area.yLength = 2;
  area.load = 100;
  page.areas = {area};
  PointView point;
  point.number = 1;
  point.x = 5;
  point.y = 6;
  point.total = 24;
  page.points = {point};
  MapView map;
  map.countX = 120;
  map.countY = 90;
  map.originX = 1;
  map.originY = 0;
  map.spacingX = map.spacingY = 0.1;
  map.rotation = 20;
  const double angle = 20 * 3.14159265358979323846 / 180;
  for (int j = 0; j < map.countY; ++j) {
    for (int i = 0; i < map.countX; ++i) {
      const double u = i * 0.1, v = j * 0.1;
      const double x = 1 + u * std::cos(angle) - v * std::sin(angle);
      const double y = u * std::sin(angle) + v * std::cos(angle);
      map.x.push_back(static_cast<float>(x));
      map.y.push_back(static_cast<float>(y));
      map.settlement.push_back(24 * std::exp(-((x - 5) * (x - 5) + (y - 6) * (y - 6)) / 8));
    }
  }
  map.sections = {{"A", 1, 6, 10, 6}, {"B", 5, 1, 5, 11}};
  map.worst = {{4, 6, 6, 6, 1.0 / 180}, {5, 4, 5, 6, 1.0 / 240}, {7, 8, 8, 9, 1.0 / 900}};
  page.map = map;
  std::filesystem::create_directories(std::filesystem::path(argv[1]).parent_path());
  std::ofstream(argv[1], std::ios::binary) << reportPage(page);
  return 0;
}
