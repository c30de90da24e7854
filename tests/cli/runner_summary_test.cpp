#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "api/clay_problem.h"
#include "cli/runner_process.h"

namespace {

using veldor::testing::contains;
using veldor::testing::exampleProblem;
using veldor::testing::linesOf;
using veldor::testing::readFile;
using veldor::testing::runRunner;
using veldor::testing::ScratchDirectory;
using veldor::testing::writeFile;

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// A number with a fixed count of decimals, as the summary writes it.
std::string decimals(double value, int count) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", count, value);
  return text;
}

// The line of the summary that begins with the point's number.
std::string pointLine(const std::string& summary, const std::string& number) {
  for (const std::string& line : linesOf(summary)) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos && line.compare(first, number.size() + 1, number + " ") == 0)
      return line;
  }
  return {};
}

TEST(RunnerSummaryTest, GivesEachPointsSettlementAndMarksTheLargest) {
  ScratchDirectory scratch;
  // Point 1 lies 20 ft off the footing, point 2 under its centre (2.282 in by hand).
  writeFile("two.dat", replaced(replaced(exampleProblem(), "1 1 1 1\n", "1 1 2 1\n"),
                                "1 0.0 0.0 1\n", "1 20.0 0.0 1\n2 0.0 0.0 1\n"));
  const auto run = runRunner("-q two.dat");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");  // quiet: no trace
  EXPECT_TRUE(contains(run.out, "two.dat: status 0: run completed\n"));
  EXPECT_TRUE(contains(run.out, "settlement (in)"));
  const std::string centre = pointLine(run.out, "2");
  EXPECT_TRUE(contains(centre, " 0.000 ") && contains(centre, "2.282  largest")) << centre;
  const std::string off = pointLine(run.out, "1");
  EXPECT_TRUE(contains(off, "20.000") && !contains(off, "largest")) << off;
  // Point 1 gets almost nothing: the top sublayer's overburden, 0.03 ksf, lies below the
  // curve's first pressure.
  EXPECT_TRUE(contains(run.out,
                       "  1 curve-range warning:\n    curve 1: 1 final pressure below "
                       "its first pressure 0.05 ksf, down to 0.03 ksf\n"))
      << run.out;
  EXPECT_FALSE(contains(run.out, "  warning: "));  // nothing odd in this data
  EXPECT_TRUE(contains(run.out, "report:") && contains(run.out, "two.out"));
}

TEST(RunnerSummaryTest, KeepsTheColumnsApartHoweverWideTheValues) {
  ScratchDirectory scratch;
  // Point 1 at X = 1E12 and Y = -1E12 ft: the nearest floats are +-999999995904 exactly
  // (the float's bits read back in decimal), 16 characters with three decimals, wider than
  // their 12-column fields.
  writeFile("far.dat", replaced(exampleProblem(), "1 0.0 0.0 1\n", "1 1E12 -1E12 1\n"));
  const auto run = runRunner("far.dat");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::istringstream fields(pointLine(run.out, "1"));
  std::vector<std::string> words{std::istream_iterator<std::string>(fields), {}};
  ASSERT_GE(words.size(), 3u) << run.out;
  EXPECT_EQ(words[0], "1");
  EXPECT_EQ(words[1], "999999995904.000");
  EXPECT_EQ(words[2], "-999999995904.000");
}

TEST(RunnerSummaryTest, SaysHowFarStressesWentBeyondACurveCutShortAndWhatThatMeans) {
  ScratchDirectory scratch;
  // The example's curve cut off at 2.0 ksf. By hand (Table 2 overburden 0.03 (2s - 1) plus
  // the Table 6 increases), sublayers 1 to 10 end above 2.0 ksf, the highest being sublayer 5
  // at 0.27 + 1.892 = 2.162 ksf; sublayer 11 ends at 0.63 + 1.353 = 1.983 ksf.
  writeFile("short.dat",
            replaced(replaced(exampleProblem(), "1 5\n", "1 3\n"), "6.5 8.0\n9.0 20.0\n", ""));
  const auto run = runRunner("-q short.dat");
  EXPECT_EQ(run.exitCode, 0);  // the run completes: the warnings do not stop it
  EXPECT_TRUE(contains(run.out, "  10 curve-range warnings:\n"));
  EXPECT_TRUE(contains(
      run.out, "    curve 1: 10 final pressures above its last pressure 2 ksf, up to 2.16"));
  EXPECT_TRUE(contains(run.out,
                       "strains held at the curve's last value: the settlement is underestimated; "
                       "extend the curve\n"));
  // The report holds one warning block per warning.
  const std::string report = veldor::testing::readFile("short.out");
  std::size_t blocks = 0;
  for (std::size_t at = report.find("WARNING"); at != std::string::npos;
       at = report.find("WARNING", at + 1))
    ++blocks;
  EXPECT_EQ(blocks, 10u);
}

// The shipped 41 x 41 site map against a limit of 0.001 set in the problem: by hand the grid
// has 40 x 41 pairs along x, as many along y and 2 x 40 x 40 on the diagonals, 6480 in all;
// the summary says how many are above the limit, as the results document counts them. The
// map as shipped sets no limit and gets no such line.
TEST(RunnerSummaryTest, CountsTheMapsPairsAboveTheLimit) {
  ScratchDirectory scratch;
  const std::string site = readFile(std::filesystem::path(VELDOR_EXAMPLES_DIR) / "site_map.json");
  writeFile("plain.json", site);
  const auto plain = runRunner("plain.json");
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_FALSE(contains(plain.out, "map grid:")) << plain.out;

  std::string limited = site;
  limited.insert(limited.rfind('}'),
                 R"(, "distortion": {"limits": {"angular_distortion": 0.001}})");
  writeFile("limited.json", limited);
  const auto run = runRunner("--json limited.results.json limited.json");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto judgement = nlohmann::json::parse(
      readFile("limited.results.json"))["results"]["map"]["distortion"]["judgement"]["all"];
  ASSERT_EQ(judgement["pairs"], 6480);
  const auto over = judgement["over_limit"].get<std::size_t>();
  const std::string line =
      "  map grid: " + std::to_string(over) + " of 6480 neighbouring pairs (" +
      decimals(100.0 * static_cast<double>(over) / 6480.0, 1) +
      " %) above the angular distortion limit 0.001000 (1/1000); worst ratio " +
      decimals(judgement["worst_ratio"].get<double>(), 3);
  EXPECT_TRUE(contains(run.out, line + "\n")) << run.out << "\n" << line;
}

TEST(RunnerSummaryTest, IsQuietUnlessVerboseAndThenNamesTheProblemOfEachLine) {
  ScratchDirectory scratch;
  writeFile("a.dat", exampleProblem());
  writeFile("b.dat", exampleProblem());
  for (const char* quiet : {"a.dat b.dat", "-q a.dat b.dat", "--quiet a.dat", "-v -q a.dat"})
    EXPECT_EQ(runRunner(quiet).err, "") << quiet;
  const auto one = runRunner("-v a.dat");
  EXPECT_TRUE(contains(one.err, "SOFT CLAY - STRAIN AGAINST LOG PRESSURE")) << one.err;
  const auto two = runRunner("--verbose a.dat b.dat");
  EXPECT_TRUE(contains(two.err, "a.dat: SOFT CLAY")) << two.err;
  EXPECT_TRUE(contains(two.err, "b.dat: SOFT CLAY")) << two.err;
}

TEST(RunnerSummaryTest, ShowsTheDataErrorOfAStoppedRun) {
  ScratchDirectory scratch;
  writeFile("bad.dat", replaced(exampleProblem(), "1 10.0 120.0 1 1.0", "1 1O.0 120.0 1 1.0"));
  const auto run = runRunner("-q bad.dat");
  EXPECT_EQ(run.exitCode, 14);
  EXPECT_TRUE(contains(run.out, "bad.dat: status 14: ")) << run.out;
  EXPECT_TRUE(contains(run.out, "\"1O.0\"")) << run.out;
  EXPECT_FALSE(contains(run.out, "largest"));
}

// The clay problem (api/clay_problem.h) with s'p given as 4 kPa, below s'v0 = 8.19 x 0.75 =
// 6.1425 kPa of sublayer 2 (6.142 at three decimals of its float), beneath two points: one
// line for the sublayer, counting both points, and the classic "no curve-range warnings". The
// sublayer states go to sublayers.csv: 2 points x 2 sublayers.
TEST(RunnerSummaryTest, GroupsTheSoilWarningsBySublayer) {
  ScratchDirectory scratch;
  const std::string onePoint = R"("points": [{"number": 7, "x": 0, "y": 0, "start_layer": 1}])";
  const std::string twoPoints = R"("points": [{"number": 7, "x": 0, "y": 0, "start_layer": 1},)"
                                R"( {"number": 8, "x": 1, "y": 0, "start_layer": 1}])";
  writeFile("clay.json",
            replaced(veldor::testing::clayProblem(100.0, veldor::testing::kClayIndices +
                                                             R"(, "preconsolidation": "pressure",)"
                                                             R"( "preconsolidation_pressure": 4)"),
                     onePoint, twoPoints));
  const auto run = runRunner("-q --csv tables clay.json");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(contains(run.out,
                       "  no curve-range warnings\n  2 soil warnings:\n"
                       "    sublayer 2 (curve 1), 2 points: preconsolidation pressure given 4 kPa, "
                       "effective stress 6.142 kPa\n      taken as normally consolidated\n"))
      << run.out;
  EXPECT_EQ(linesOf(veldor::testing::readFile("tables/clay.sublayers.csv")).size(), 5u);
}

}  // namespace
