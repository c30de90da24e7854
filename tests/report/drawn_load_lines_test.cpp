#include "report/drawn_load_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/input_tables.h"
#include "report_lines.h"
#include "support/classic_capacity.h"
#include "support/string_output.h"

namespace veldor {
namespace {

using testing::blanks;
using testing::padded;
using testing::sameLines;
using testing::StringOutput;

DrawnLoad drawn(std::string id, std::int32_t kind, std::vector<PlanVertex> vertices) {
  DrawnLoad load;
  load.id = std::move(id);
  load.kind = kind;
  load.vertices = std::move(vertices);
  return load;
}

// The fixed columns of a load's first line: number, id, kind, depth, pressure on its plane.
std::string loadRow(std::string_view number, std::string_view id, std::string_view kind,
                    std::string_view depth, std::string_view pressure) {
  return blanks(6) + padded(number, 4) + "  " + padded(id, 16) + "  " + padded(kind, 10) +
         std::string(depth) + std::string(pressure);
}

std::vector<std::string> headings(std::string_view length, std::string_view pressure) {
  return {"",
          "",
          blanks(6) + "DRAWN LOADS",
          "",
          blanks(6) + "LOAD  ID" + blanks(16) + "KIND" + blanks(9) + "DEPTH PRESSURE ON",
          blanks(7) + "NO." + blanks(41) + "ITS PLANE",
          blanks(48 - static_cast<int>(length.size())) + std::string(length) +
              blanks(12 - static_cast<int>(pressure.size())) + std::string(pressure),
          ""};
}

// Clay of 18 kN/m3 above a water table at 1 m and 20 kN/m3 below it, in S.I. units; no points,
// no areas: the block follows Table 4 directly.
std::unique_ptr<ProblemData> siSite(std::vector<DrawnLoad> loads) {
  auto data = veldor::testing::classicCapacityData();
  data->unitSystem = kSiAbsolute;
  Problem soil;
  soil.unitSystem = kSiAbsolute;
  LayerInput clay;
  clay.depthToBottom = 10.0f;
  clay.unitWeight = 18.0f;
  clay.saturatedUnitWeight = 20.0;
  soil.layers.push_back(clay);
  soil.groundwater = 1;
  soil.waterTableDepth = 1.0;
  data->describedSoil = soil;
  data->drawnLoads = std::move(loads);
  return data;
}

std::vector<std::string> blockAfterTable4(const ProblemData& data) {
  StringOutput report;
  StringOutput plot;
  writeTables4And5(data, report, plot);
  constexpr std::size_t kTable4Lines = 12 + 8;  // page header and Table 4 without rows
  if (report.lines.size() < kTable4Lines) return {};
  return {report.lines.begin() + kTable4Lines, report.lines.end()};
}

TEST(DrawnLoadLines, EachKindListsItsValuesItsPlanesPressureAndItsVertices) {
  DrawnLoad hall = drawn("HALL", kPolygonLoad, {{0, 0}, {20, 0}, {20, 8}, {8, 8}});
  hall.pressure = 60;
  DrawnLoad pit = drawn("PIT", kExcavationLoad, {{30, 0}, {40, 0}, {40, 12}});
  pit.depth = 3;
  DrawnLoad strip = drawn("WALL FOOTING", kStripLoad, {{0, -5}, {10, -5}});
  strip.width = 2;
  strip.pressure = 100;
  strip.pressureRise = 20;
  strip.depth = 1.5;
  DrawnLoad road = drawn("ROAD", kEmbankmentLoad, {{0, -20}, {40, -20.25}});
  road.unitWeight = 20;
  road.height = 2.5;
  road.width = 12;
  road.sideSlope = 2;
  const auto data = siSite({hall, pit, strip, road});

  std::vector<std::string> expected = headings("M", "KPA");
  const std::vector<std::string> loads{
      loadRow("   1", "HALL", "POLYGON", "    0.00", "      60.000"),
      blanks(13) + "PRESSURE 60 KPA", blanks(13) + "VERTICES (X AND Y IN M):",
      blanks(13) + "      0.00      0.00     20.00      0.00     20.00      8.00",
      blanks(13) + "      8.00      8.00", "",
      // The soil removed down to 3 m: 18 x 1 above the water table, 20 x 2 below it.
      loadRow("   2", "PIT", "EXCAVATION", "    3.00", "     -58.000"),
      blanks(13) + "THE SOIL ABOVE ITS DEPTH REMOVED", blanks(13) + "VERTICES (X AND Y IN M):",
      blanks(13) + "     30.00      0.00     40.00      0.00     40.00     12.00", "",
      loadRow("   3", "WALL FOOTING", "STRIP", "    1.50", "     100.000"),
      blanks(13) +
          "WIDTH 2 M, PRESSURE 100 KPA ON ITS LEFT EDGE, RISING BY 20 KPA TO ITS RIGHT EDGE",
      blanks(13) + "CENTRELINE THROUGH (X AND Y IN M):",
      blanks(13) + "      0.00     -5.00     10.00     -5.00", "",
      // 20 kN/m3 x 2.5 m on the crest.
      loadRow("   4", "ROAD", "EMBANKMENT", "    0.00", "      50.000"),
      blanks(13) + "UNIT WEIGHT 20 KN/M**3 X HEIGHT 2.5 M, CREST WIDTH 12 M, SIDE SLOPE 2 (H:V)",
      blanks(13) + "CENTRELINE THROUGH (X AND Y IN M):",
      blanks(13) + "      0.00    -20.00     40.00    -20.25", ""};
  expected.insert(expected.end(), loads.begin(), loads.end());
  EXPECT_TRUE(sameLines(blockAfterTable4(*data), expected));
}

TEST(DrawnLoadLines, UsFillPressesAThousandthOfItsPoundsPerSquareFootInKsf) {
  DrawnLoad fill = drawn("STOCKPILE", kFillLoad, {{0, 0}, {50, 0}, {25, 40}});
  fill.unitWeight = 120;
  fill.height = 5;
  auto data = siSite({fill});
  data->unitSystem = kUsGravitational;
  data->describedSoil->unitSystem = kUsGravitational;

  std::vector<std::string> expected = headings("FT", "KSF");
  const std::vector<std::string> loads{
      // 120 lb/ft3 x 5 ft = 600 lb/ft2 = 0.6 ksf.
      loadRow("   1", "STOCKPILE", "FILL", "    0.00", "       0.600"),
      blanks(13) + "UNIT WEIGHT 120 LB/FT**3 X HEIGHT 5 FT",
      blanks(13) + "VERTICES (X AND Y IN FT):",
      blanks(13) + "      0.00      0.00     50.00      0.00     25.00     40.00", ""};
  expected.insert(expected.end(), loads.begin(), loads.end());
  EXPECT_TRUE(sameLines(blockAfterTable4(*data), expected));
}

TEST(DrawnLoadLines, AnotherStressMethodIsNamedAfterTheLoads) {
  const struct {
    std::int32_t method;
    std::string line;
  } cases[] = {
      {kWestergaard,
       "THE AREAS AND DRAWN LOADS SPREAD BY WESTERGAARD'S SOLUTION, POISSON'S "
       "RATIO 0.25"},
      {kTwoToOne, "THE AREAS AND DRAWN LOADS SPREAD 2 VERTICAL TO 1 HORIZONTAL (THE 2:1 METHOD)"},
  };
  for (const auto& c : cases) {
    auto data = siSite({});
    data->stressMethod = c.method;
    data->westergaardPoissonRatio = 0.25;
    EXPECT_TRUE(sameLines(blockAfterTable4(*data), {"", blanks(6) + c.line})) << c.line;
  }
  StringOutput report;
  writeStressMethodLine(*siSite({}), report);
  EXPECT_TRUE(report.lines.empty());
}

TEST(DrawnLoadLines, NoBlockWithoutDrawnLoads) {
  StringOutput report;
  writeDrawnLoadLines(*siSite({}), report);
  EXPECT_TRUE(report.lines.empty());
}

}  // namespace
}  // namespace veldor
