/*
 * Checks how Tables 6 and 7 page their results. With eight points the first block of columns holds
 * seven points and the second one; with 20 sublayers each block fills a page of 18 rows and then a
 * page of 2, and every page after the first has a title ending in (CONT). Table 7 closes each
 * block with a total line and writes that block's point records to the plot output right after it,
 * before the next page. gridProblem supplies values exact in binary floating point so every
 * printed digit can be predicted, pagesOf splits the report at form feeds, and expectPage checks
 * one page's header, row spacing and total.
 */
#include "report/result_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/problem_data.h"
#include "report_lines.h"
#include "support/classic_capacity.h"
#include "support/string_output.h"

namespace veldor {
namespace {

using testing::blanks;
using testing::expectedPageHeader;
using testing::freeValues;
using testing::StringOutput;

// Values chosen to print exactly: point p carries the number 10p; sublayer s is centred at
// 0.5s - 0.25; stress 10p + 0.125s; sublayer settlement 0.5p + 0.125s; total 100p + 0.75.
std::unique_ptr<ProblemData> gridProblem(std::int32_t unitSystem, std::int32_t points,
                                         std::int32_t sublayers) {
  auto data = veldor::testing::classicCapacityData();
  data->title[0].assign("GRID");
  data->title[1].assign("PAGES");
  data->unitSystem = unitSystem;
  data->pointCount = points;
  data->sublayerCount = sublayers;
  // The centre of sublayer s is stored at depthPoints index 2s: s = 3 gives 1.25.
  for (std::int32_t s = 1; s <= sublayers; ++s) data->depthPoints[2 * s] = 0.5f * s - 0.25f;
  for (std::int32_t p = 1; p <= points; ++p) {
    // For p = 3: number 30 at (3, -1.5), total 300.75; at sublayer 2 the stress is 30.25 and the
    // settlement 1.75.
    data->points[p] = SettlementPoint{10 * p, static_cast<float>(p), -0.5f * p, 1, 1};
    data->totalSettlement[p] = 100.0f * p + 0.75f;
    for (std::int32_t s = 1; s <= sublayers; ++s) {
      data->averageStressIncrease[p][s] = 10.0f * p + 0.125f * s;
      data->sublayerSettlement[p][s] = 0.5f * p + 0.125f * s;
    }
  }
  return data;
}

// The report cut at its page breaks; each page keeps its page-break line.
std::vector<std::vector<std::string>> pagesOf(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> pages;
  for (const std::string& line : lines) {
    // A form feed opens a new page and stays as its first line; lines before the first form feed
    // are dropped.
    if (line == "\f") pages.emplace_back();
    if (!pages.empty()) pages.back().push_back(line);
  }
  return pages;
}

struct ExpectedPage {
  std::string title;
  std::string pointNumbers;
  std::string firstRow;
  std::string lastRow;
  // rows counts sublayer rows on the page, each printed as a blank line and then the values.
  int rows;
  std::string total;  // the block's total line, when the page ends a Table 7 block
};

void expectPage(const std::vector<std::string>& page, const ExpectedPage& expected, bool marked,
                const std::string& depthHeading) {
  std::vector<std::string> head = expectedPageHeader("GRID", "PAGES", marked);
  for (const std::string& line :
       {expected.title, std::string(), std::string(), blanks(6) + "SETTLEMENT",
        expected.pointNumbers, std::string(), depthHeading})
    head.push_back(line);
  // A block's ending adds a blank and the total line.
  const std::size_t totalLines = expected.total.empty() ? 0 : 2;
  // Two lines per row, so 18 rows add 36 lines after the header.
  ASSERT_EQ(page.size(), head.size() + 2 * expected.rows + totalLines);
  EXPECT_TRUE(
      testing::sameLines({page.begin(), page.begin() + static_cast<long>(head.size())}, head));
  // Blank lines sit at even offsets after the header, and each row's values follow at the odd
  // ones.
  for (int row = 0; row < expected.rows; ++row) EXPECT_EQ(page[head.size() + 2 * row], "");
  EXPECT_EQ(page[head.size() + 1], expected.firstRow);
  EXPECT_EQ(page[head.size() + 2 * expected.rows - 1], expected.lastRow);
  if (!expected.total.empty()) {
    EXPECT_EQ(page[page.size() - 2], "");
    EXPECT_EQ(page.back(), expected.total);
  }
}

// The printed point numbers are 10p, each right-aligned in 8 columns.
const std::string kFirstBlockNumbers =
    "       POINT NO.        10      20      30      40      50      60      70";
const std::string kSecondBlockNumbers = "       POINT NO.        80";

TEST(ResultTables, StressTablePagesEightPointsTwentySublayers) {
  const auto data = gridProblem(kUsGravitational, 8, 20);
  StringOutput report;
  writeTable6(*data, report);
  const auto pages = pagesOf(report.lines);
  ASSERT_EQ(pages.size(), 4u);
  // The report starts with a form feed, so pagesOf drops nothing.
  ASSERT_EQ(report.lines.front(), "\f");
  const std::string first = "      TABLE 6 = AVERAGE STRESS INCREASE       ";
  const std::string later = "      TABLE 6 = AVERAGE STRESS INCREASE (CONT)";
  const std::string heading = "        DEPTH, FT" + blanks(20) + "STRESS, KSF";
  // 8 blanks, depth 7.2, 5 blanks, then 8.3 per point.
  const std::vector<ExpectedPage> expected{
      {first, kFirstBlockNumbers,
       "           0.25       10.125  20.125  30.125  40.125  50.125  60.125  70.125",
       "           8.75       12.250  22.250  32.250  42.250  52.250  62.250  72.250", 18, ""},
      {later, kFirstBlockNumbers,
       "           9.25       12.375  22.375  32.375  42.375  52.375  62.375  72.375",
       "           9.75       12.500  22.500  32.500  42.500  52.500  62.500  72.500", 2, ""},
      {later, kSecondBlockNumbers, "           0.25       80.125", "           8.75       82.250",
       18, ""},
      {later, kSecondBlockNumbers, "           9.25       82.375", "           9.75       82.500",
       2, ""},
  };
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    // Table 6 expects the page header built with true, Table 7 below the one built with false.
    expectPage(pages[i], expected[i], true, heading);
  }
}

TEST(ResultTables, SettlementTablePagesWithTotalsAndPlotRecordsAfterEachBlock) {
  const auto data = gridProblem(kUsGravitational, 8, 20);
  testing::Journal journal;
  writeTable7(*data, journal.report, journal.plot);
  const auto pages = pagesOf(journal.of(journal.report));
  ASSERT_EQ(pages.size(), 4u);
  const std::string first = "      TABLE 7 - COMPUTED SETTLEMENT IN INCHES           ";
  const std::string later = "      TABLE 7 - COMPUTED SETTLEMENT IN INCHES     (CONT)";
  const std::string heading = "        DEPTH, FT";
  // 8 blanks, depth 7.3, 5 blanks, then 8.3 per point; totals after 10 blanks and the label.
  const std::string firstTotals =
      "          TOTAL(In.) 100.750 200.750 300.750 400.750 500.750 600.750 700.750";
  const std::string secondTotals = "          TOTAL(In.) 800.750";
  // First value 0.5 x 1 + 0.125 x 1 = 0.625; the last row of the first page is sublayer 18 at 0.5
  // x 18 - 0.25 = 8.75.
  const std::vector<ExpectedPage> expected{
      {first, kFirstBlockNumbers,
       "          0.250        0.625   1.125   1.625   2.125   2.625   3.125   3.625",
       "          8.750        2.750   3.250   3.750   4.250   4.750   5.250   5.750", 18, ""},
      {later, kFirstBlockNumbers,
       "          9.250        2.875   3.375   3.875   4.375   4.875   5.375   5.875",
       "          9.750        3.000   3.500   4.000   4.500   5.000   5.500   6.000", 2,
       firstTotals},
      {later, kSecondBlockNumbers, "          0.250        4.125", "          8.750        6.250",
       18, ""},
      {later, kSecondBlockNumbers, "          9.250        6.375", "          9.750        6.500",
       2, secondTotals},
  };
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    expectPage(pages[i], expected[i], false, heading);
  }

  // Each block's plot records follow its total line directly, before the next page.
  const auto& lines = journal.lines;
  const auto firstTotal = std::find(lines.begin(), lines.end(), "R|" + firstTotals);
  ASSERT_NE(firstTotal, lines.end());
  // Index of the first line after the first block's total.
  const std::size_t start = static_cast<std::size_t>(firstTotal - lines.begin()) + 1;
  // Seven points of two plot lines each, then the form feed: 15 lines.
  ASSERT_GE(lines.size(), start + 15);
  for (std::int32_t p = 1; p <= 7; ++p) {
    SCOPED_TRACE("point " + std::to_string(p));
    const std::size_t at = start + 2 * static_cast<std::size_t>(p - 1);
    // The record names a point by its position p, not by its printed number 10p.
    EXPECT_EQ(lines[at], "P|#  " + std::to_string(p));
    EXPECT_EQ(freeValues(lines[at + 1].substr(2)),
              (std::vector<float>{static_cast<float>(p), -0.5f * p, 100.0f * p + 0.75f}));
  }
  // The second block's page comes only after all seven points of the first block.
  EXPECT_EQ(lines[start + 14], "R|\f");
  // The report's last line is the second total, followed only by point 8's two records.
  const std::vector<std::string> ending(lines.end() - 3, lines.end());
  EXPECT_EQ(ending[0], "R|" + secondTotals);
  EXPECT_EQ(ending[1], "P|#  8");
  EXPECT_EQ(freeValues(ending[2].substr(2)), (std::vector<float>{8.0f, -4.0f, 800.75f}));
}

TEST(ResultTables, SiLabelsInTheTitlesAndHeadings) {
  // One point and 19 sublayers give 18 rows and then 1, so two pages.
  const auto data = gridProblem(kSiAbsolute, 1, 19);
  StringOutput stress;
  writeTable6(*data, stress);
  const auto stressPages = pagesOf(stress.lines);
  ASSERT_EQ(stressPages.size(), 2u);
  EXPECT_EQ(stressPages[0][19], "        DEPTH, M " + blanks(20) + "STRESS, KPA");

  StringOutput report;
  StringOutput plot;
  writeTable7(*data, report, plot);
  const auto pages = pagesOf(report.lines);
  ASSERT_EQ(pages.size(), 2u);
  // Index 12 is the table title, right after the 12 page-header lines.
  EXPECT_EQ(pages[0][12], "      TABLE 7 - COMPUTED SETTLEMENT IN MILLIMETRES      ");
  EXPECT_EQ(pages[1][12], "      TABLE 7 - COMPUTED SETTLEMENT IN MILLIMETRES(CONT)");
  EXPECT_EQ(pages[1][18], "        DEPTH, M ");
  // The mm label is padded to the width of "TOTAL(In.)", so the value sits in the same columns.
  EXPECT_EQ(report.lines.back(), "          TOTAL(mm)  100.750");
}

TEST(ResultTables, WithoutSublayersOnlyTheTotalLineOfEachBlock) {
  auto data = gridProblem(kUsGravitational, 3, 0);
  data->totalSettlement[1] = 1.5f;
  data->totalSettlement[2] = -0.25f;
  data->totalSettlement[3] = 0.0f;
  StringOutput stress;
  writeTable6(*data, stress);
  // With no sublayers Table 6 writes nothing at all.
  EXPECT_TRUE(stress.lines.empty());

  testing::Journal journal;
  writeTable7(*data, journal.report, journal.plot);
  const auto& lines = journal.lines;
  // Table 7 writes no page header, only a blank and the total line, then two plot records for each
  // of 3 points: 2 + 6 = 8.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "R|");
  EXPECT_EQ(lines[1], "R|          TOTAL(In.)   1.500  -0.250   0.000");
  for (std::int32_t p = 1; p <= 3; ++p) {
    EXPECT_EQ(lines[2 * p], "P|#  " + std::to_string(p));
    EXPECT_EQ(freeValues(lines[2 * p + 1].substr(2)),
              (std::vector<float>{static_cast<float>(p), -0.5f * p, data->totalSettlement[p]}));
  }
}

}  // namespace
}  // namespace veldor
