/*
 * Checks the rigid-footing block of the report: a heading, one line per footing with its position,
 * area number and id, settlement, two tilts, largest departure and step count, then its contact
 * pressures as least, mean and largest and as rows of cellsPerRow cells. With no rigid footings
 * nothing is written.
 */
#include "report/rigid_footing_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/string_output.h"

namespace {

using namespace veldor;

// Only the pressure varies between cells here; the 1.0 is the 1 m2 cell the test's comment gives.
ContactCell cell(double pressure) { return {{}, {0.0, 0.0}, 1.0, pressure}; }

// A rigid rectangle of 2 x 2 cells of 1 m2 each; the expected lines are laid out by hand from
// the block's columns.
TEST(RigidFootingLinesTest, FootingLineAndItsPressuresRowByRow) {
  ProblemData data;
  data.unitSystem = kSiAbsolute;
  // Makes index 2 exist, so the footing's area number finds the id R1 there.
  data.loads.reserveThrough(2);
  data.loads[2].id.assign("R1");
  data.loads[2].shape = kRectangle;
  RigidFooting footing;
  footing.area = 2;
  // Cells go in row order: the first two form row 1, nearest the -Y edge.
  footing.cells = {cell(100.0), cell(120.0), cell(130.0), cell(150.0)};
  footing.cellsPerRow = 2;
  // Printed to three decimals as 12.346.
  footing.settlement = 12.3456;
  footing.tiltX = 0.00123;
  footing.tiltY = -0.0005;
  footing.misfit = 0.000001;
  footing.iterations = 4;
  // The footing prints as 1, its position in the list, while the area number 2 prints as given.
  data.rigidFootings = {footing};
  veldor::testing::StringOutput report;
  writeRigidFootingLines(data, report);
  const std::vector<std::string> expected = {
      "",
      "",
      "      RIGID FOOTINGS",
      "",
      "      FOOTING  AREA  ID    SETTLEMENT     TILT ALONG     TILT ALONG   LARGEST DEPARTURE  "
      "STEPS",
      "                           AT CENTRE              X              Y      FROM ITS PLANE",
      "                              (MM)                                       (MM)",
      "",
      "            1     2  R1        12.346       0.001230      -0.000500            0.000001     "
      " 4",
      "        CONTACT PRESSURES (KPA) ON 2 ROWS OF 2 CELLS, FROM ITS -Y EDGE, EACH FROM ITS -X "
      "EDGE",
      // Mean: (100 + 120 + 130 + 150) / 4.
      "        LEAST   100.000    MEAN   125.000    LARGEST   150.000",
      "       1  100.000  120.000",
      "       2  130.000  150.000",
      "",
  };
  EXPECT_EQ(report.lines, expected);
}

TEST(RigidFootingLinesTest, NothingWithoutRigidFootings) {
  veldor::testing::StringOutput report;
  writeRigidFootingLines(ProblemData{}, report);
  EXPECT_TRUE(report.lines.empty());
}

}  // namespace
