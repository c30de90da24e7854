#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "html/page_data.h"
#include "html/report_page.h"
#include "html/rigid_footing_marks.h"

namespace veldor::html {
namespace {

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The texts of the pressure legend's values, in the order written.
std::vector<std::string> legendValues(const std::string& page) {
  std::vector<std::string> values;
  const std::string mark = "pressure-legend-label\"";
  for (std::size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + 1)) {
    const std::size_t from = page.find('>', at) + 1;
    values.push_back(page.substr(from, page.find("</text>", from) - from));
  }
  return values;
}

ContactCell unitCell(double x, double y, double pressure) {
  return {{{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}}, {x + 0.5, y + 0.5}, 1.0, pressure};
}

// A 2 ft square rigid footing "R1" at the origin cut into four 1 ft cells, row by row from its
// -y edge: pressures 1, 2 on the lower row and 3, 4 on the upper one (ksf). They carry
// (1 + 2 + 3 + 4) x 1 ft2 = 10 kips over 4 ft2, a mean of 2.5 ksf. Its plane falls 0.003
// along X and 0.004 along Y: a steepest slope of 0.005 (3-4-5), 1 in 200, toward (0.6, 0.8).
PageData rigidSquare(double tiltX = 0.003, double tiltY = 0.004) {
  PageData page;
  page.units = {"ft", "ksf", "kips", "in"};
  LoadedAreaView area;
  area.id = "R1";
  area.xLength = 2;
  area.yLength = 2;
  area.load = 2.5f;
  area.rigid = true;
  page.areas = {area};
  RigidFooting footing;
  footing.area = 1;
  footing.cellsPerRow = 2;
  footing.cells = {unitCell(-1, -1, 1), unitCell(0, -1, 2), unitCell(-1, 0, 3), unitCell(0, 0, 4)};
  footing.settlement = 1.25;
  footing.tiltX = tiltX;
  footing.tiltY = tiltY;
  page.rigidFootings = {footing};
  return page;
}

TEST(RigidFootingPage, CellsAreFilledOnTheirScaleWhoseLegendRunsFromLeastToLargest) {
  const std::string page = reportPage(rigidSquare());
  EXPECT_EQ(count(page, "<polygon class=\"contact-cell\""), 4);
  EXPECT_TRUE(holds(page,
                    "<g class=\"rigid-footing\" data-id=\"R1\" data-area=\"1\" "
                    "data-cells=\"4\">"));
  // The ends of ColorBrewer's Oranges: the least pressure the lightest, the largest the darkest.
  EXPECT_EQ(count(page, "class=\"contact-cell\" fill=\"#fff5eb\""), 1);
  EXPECT_EQ(count(page, "class=\"contact-cell\" fill=\"#7f2704\""), 1);
  EXPECT_TRUE(holds(page, "<title>Contact pressure 4.000 ksf</title>"));
  // The legend's five values, 1 to 4 ksf in steps of 0.75.
  EXPECT_TRUE(holds(page, ">Contact pressure (ksf)</text>"));
  EXPECT_EQ(legendValues(page),
            (std::vector<std::string>{"1.000", "1.750", "2.500", "3.250", "4.000"}));
}

TEST(RigidFootingPage, OutlineLabelAndTitleMarkTheFootingRigid) {
  const std::string page = reportPage(rigidSquare());
  EXPECT_EQ(count(page, "class=\"area-outline rigid-outline\""), 2);  // outline and legend
  EXPECT_TRUE(holds(page, ">R1 (rigid)"));
  EXPECT_TRUE(
      holds(page, "; rigid footing: settles 1.250 in at its centre, tilt 1 in 200</title>"));
  EXPECT_TRUE(holds(page, ".rigid-outline {"));
}

TEST(RigidFootingPage, TableGivesSettlementTiltsAndPressures) {
  const std::string page = reportPage(rigidSquare());
  // The input text cannot hold a rigid footing, so no grid runs contour it.
  EXPECT_TRUE(holds(page,
                    "No settlement contours: a problem with rigid footings is settled at "
                    "its own points only"));
  EXPECT_TRUE(holds(page, "<b><a href=\"#rigid-footings\">Rigid footings</a>:</b> 1</li>"));
  EXPECT_EQ(count(page, "<table class=\"rigid-footings-table\">"), 1);
  EXPECT_TRUE(holds(page,
                    "<tr><td class=\"text\">R1</td><td>1</td><td>1.250</td><td>0.003000</td>"
                    "<td>0.004000</td><td>1 in 200</td><td>1.000</td><td>2.500</td>"
                    "<td>4.000</td></tr>"));
}

// The arrow runs through the footing's centre toward (0.6, 0.8) in plan, which is (0.6, -0.8)
// on the page, whose Y grows downward.
TEST(RigidFootingPage, ArrowPointsWhereTheFootingSettlesMore) {
  const std::string page = reportPage(rigidSquare());
  const std::size_t at = page.find("class=\"tilt-arrow-line\" d=\"");
  ASSERT_NE(at, std::string::npos);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ASSERT_EQ(std::sscanf(page.c_str() + at + 27, "M%lf %lfL%lf %lf", &x0, &y0, &x1, &y1), 4);
  const double length = std::hypot(x1 - x0, y1 - y0);
  ASSERT_GT(length, 5);
  EXPECT_NEAR((x1 - x0) / length, 0.6, 0.01);
  EXPECT_NEAR((y1 - y0) / length, -0.8, 0.01);
}

TEST(RigidFootingPage, TotalTiltReadsAsOneInN) {
  struct Case {
    double tiltX, tiltY;
    const char* text;
  };
  // 1 / 0.005 = 200; 1 / 0.002 = 500 whichever way it falls; 1 / 0.0003 = 3333.3 rounds to
  // 3333; below 1 in 100 000 the footing is level.
  for (const Case& c : {Case{0.003, 0.004, "1 in 200"}, Case{-0.002, 0, "1 in 500"},
                        Case{0, -0.0003, "1 in 3333"}, Case{0, 1e-6, "none"}, Case{0, 0, "none"}}) {
    RigidFooting footing;
    footing.tiltX = c.tiltX;
    footing.tiltY = c.tiltY;
    EXPECT_EQ(tiltRatioText(footing), c.text) << c.tiltX << ", " << c.tiltY;
  }
  const std::string level = reportPage(rigidSquare(1e-7, 0));
  EXPECT_FALSE(holds(level, "class=\"tilt-arrow\""));
  EXPECT_TRUE(holds(level, "<td>none</td>"));
}

// Two footings share one scale: its ends are the least and largest over both.
TEST(RigidFootingPage, ScaleSpansEveryFooting) {
  PageData page = rigidSquare();
  RigidFooting second = page.rigidFootings.front();
  second.cells = {unitCell(4, 0, 0.5), unitCell(5, 0, 6)};
  page.rigidFootings.push_back(second);
  const PressureSpan span = pressureSpan(page.rigidFootings);
  EXPECT_EQ(span.least, 0.5);
  EXPECT_EQ(span.largest, 6.0);
  const ContactPressures first = contactPressures(page.rigidFootings.front());
  EXPECT_EQ(first.least, 1.0);
  EXPECT_EQ(first.mean, 2.5);
  EXPECT_EQ(first.largest, 4.0);
}

// A page without rigid footings carries none of their marks, table or style.
TEST(RigidFootingPage, PageWithoutRigidFootingsHasNoneOfTheirParts) {
  PageData page = rigidSquare();
  page.rigidFootings.clear();
  page.areas.front().rigid = false;
  const std::string text = reportPage(page);
  EXPECT_FALSE(holds(text, "rigid"));
  EXPECT_FALSE(holds(text, "Rigid"));
  EXPECT_FALSE(holds(text, "contact"));
  EXPECT_FALSE(holds(text, "Contact"));
  EXPECT_FALSE(holds(text, "tilt"));
}

}  // namespace
}  // namespace veldor::html
