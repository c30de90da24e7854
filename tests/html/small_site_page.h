#pragma once

#include "html/page_data.h"

namespace veldor::html {

// A 2 m square area of 100 kPa over one layer of clay 1.5 m deep, cut into three sublayers,
// and one point beneath its centre settling 12 mm: a page without time.
inline PageData smallSitePage() {
  PageData page;
  page.title1 = "SMALL SITE";
  page.title2 = "ONE FOOTING";
  page.units = {"m", "kPa", "kN", "mm"};
  LoadedAreaView area;
  area.id = "F1";
  area.xLength = 2;
  area.yLength = 2;
  area.load = 100;
  page.areas = {area};
  page.layers = {{1, 0.0f, 1.5f, true, 0.0f, 1.5f, 1, "CLAY"}};
  page.sublayers = {{0.0f, 0.5f, 4.5f, 1, 1}, {0.5f, 1.0f, 13.5f, 1, 1}, {1.0f, 1.5f, 22.5f, 1, 1}};
  PointView point;
  point.number = 1;
  point.total = 12.0f;
  point.averageStressIncrease = {99.0f, 90.0f, 70.0f};
  point.settlement = {5.0f, 4.0f, 3.0f};
  page.points = {point};
  return page;
}

}  // namespace veldor::html
