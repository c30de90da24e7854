#include "html/grid_input.h"

#include <gtest/gtest.h>

namespace veldor::html {
namespace {

// Two titles, the unit system, counts written over two lines, a layer, a tabulated curve of
// two pairs (one pair continued on the next line), a slope curve, two points with CR LF line
// ends, one area and the pile records.
constexpr std::string_view kInput =
    "TITLE ONE\n"
    "TITLE TWO\n"
    "1\n"
    "1 2\n"
    "2 1\n"
    "1 10.0 120.0 1 1.0\n"
    "1 2\n"
    "CURVE A\n"
    "1.0,0.5\n"
    "3.0\n"
    "8.0\n"
    "2 0\n"
    "CURVE B\n"
    "-0.4\n"
    "1 0.0 0.0 1\r\n"
    "2 5.0 0.0 1\r\n"
    "F1\n"
    "1 0.0 0.0 10.0 10.0 0.0 2.0 0.0\n"
    "0\n"
    "1\n";

TEST(GridInput, FindsTheCountsAndThePointRecords) {
  const auto lines = locatePointRecords(kInput, 1, {2, 0}, 2);
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(lines->countsFirst, 3u);
  EXPECT_EQ(lines->countsEnd, 5u);
  EXPECT_EQ(lines->pointsFirst, 14u);
  EXPECT_EQ(lines->pointsEnd, 16u);
}

TEST(GridInput, ReplacesThePointsAndKeepsEveryOtherRecord) {
  const auto lines = locatePointRecords(kInput, 1, {2, 0}, 2);
  ASSERT_TRUE(lines.has_value());
  const std::string text =
      inputWithPoints(kInput, *lines, 1, 2, 1, {{-2.5f, 0.125f}, {3.0f, -7.0f}, {0.0f, 1e-5f}});
  EXPECT_EQ(text,
            "TITLE ONE\nTITLE TWO\n1\n"
            "1 2 3 1\n"
            "1 10.0 120.0 1 1.0\n1 2\nCURVE A\n1.0,0.5\n3.0\n8.0\n2 0\nCURVE B\n-0.4\n"
            "1 -2.5 0.125 1\n2 3 -7 1\n3 0 0.00001 1\n"
            "F1\n1 0.0 0.0 10.0 10.0 0.0 2.0 0.0\n0\n1\n");
}

TEST(GridInput, NoPointsInsertsBeforeTheAreas) {
  constexpr std::string_view input = "A\nB\n2\n0 0 0 1\nF1\n1 0 0 1 1 0 1 0\n0\n1\n";
  const auto lines = locatePointRecords(input, 0, {}, 0);
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(inputWithPoints(input, *lines, 0, 0, 1, {{1.5f, 2.0f}}),
            "A\nB\n2\n0 0 1 1\n1 1.5 2 1\nF1\n1 0 0 1 1 0 1 0\n0\n1\n");
}

TEST(GridInput, TextEndingEarlyIsNotLocated) {
  EXPECT_FALSE(locatePointRecords("A\nB\n1\n1 1 3 0\n1 10 120 1 1\n", 1, {2}, 3).has_value());
}

}  // namespace
}  // namespace veldor::html
