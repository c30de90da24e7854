/*
 * Checks the runner's exit codes, the order of its summaries, parallel runs, refused output roles
 * and the optional JSON, CSV, map CSV and GeoJSON outputs. Each test writes problems into a
 * ScratchDirectory, runs the runner as a process and reads back what it wrote. badShapeProblem
 * changes one line of the example so that the area check stops the run with status 12, which lets
 * the tests compare a stopped run with the completed example. The map tests copy the shipped site
 * example from VELDOR_EXAMPLES_DIR and check the CSV and GeoJSON against the JSON results document
 * of the same run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/runner_process.h"

namespace {

using veldor::testing::contains;
using veldor::testing::exampleProblem;
using veldor::testing::linesOf;
using veldor::testing::readFile;
using veldor::testing::runRunner;
using veldor::testing::ScratchDirectory;
using veldor::testing::writeFile;
namespace fs = std::filesystem;

// Only the first match is replaced; if from is absent, find yields npos and std::string::replace
// throws std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// The example with the footing's shape 5: the area check stops the run with status 12.
std::string badShapeProblem() {
  // The leading line break ties the match to the start of the area line, so only its first field,
  // the shape, changes from 1 to 5.
  return replaced(exampleProblem(), "\n1 0.0 0.0 10.0 10.0", "\n5 0.0 0.0 10.0 10.0");
}

TEST(RunnerExitCodeTest, IsZeroOnlyWhenEveryRunCompletedElseTheWorstStatus) {
  ScratchDirectory scratch;
  writeFile("good.dat", exampleProblem());
  writeFile("empty.dat", "");
  writeFile("shape.dat", badShapeProblem());
  struct Case {
    const char* arguments;
    int exitCode;
  };
  // The exit code is the worst status of all runs: good, empty and bad-shape files give 0, 14 and
  // 12, so 14 in any order and with -j 3. A file given twice shares its outputs (10). Bad -j
  // values, a single --json or -m name for two inputs, and --csv without a value are command-line
  // errors (2). A missing --names-dir folder gives 3.
  const Case cases[] = {
      {"good.dat", 0},
      {"good.dat good.dat", 10},
      {"shape.dat", 12},
      {"empty.dat", 14},
      {"good.dat empty.dat shape.dat", 14},
      {"-j 3 shape.dat good.dat empty.dat", 14},
      {"good.dat missing.dat", 10},
      {"-j 0 good.dat", 2},
      {"-j x good.dat", 2},
      {"--json r.json good.dat empty.dat", 2},
      {"-m m.msg good.dat good.dat", 2},
      {"--csv", 2},
      {"--names-dir no-such-folder", 3},
  };
  // -q is put in front of every case, so only the exit code is compared.
  for (const Case& c : cases)
    EXPECT_EQ(runRunner(std::string("-q ") + c.arguments).exitCode, c.exitCode) << c.arguments;
}

TEST(RunnerExitCodeTest, PrintsEachSummaryInTheOrderOfTheCommandLine) {
  ScratchDirectory scratch;
  writeFile("a.dat", exampleProblem());
  writeFile("b.dat", "");
  writeFile("c.dat", exampleProblem());
  // With -j 3 the runs may finish in any order, yet each summary must appear in command-line
  // order; b.dat is empty and stops with 14.
  const auto run = runRunner("-q -j 3 c.dat b.dat a.dat");
  const std::size_t c = run.out.find("c.dat: status 0");
  const std::size_t b = run.out.find("b.dat: status 14");
  const std::size_t a = run.out.find("a.dat: status 0");
  ASSERT_NE(c, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  ASSERT_NE(a, std::string::npos);
  EXPECT_LT(c, b);
  EXPECT_LT(b, a);
}

TEST(RunnerOutputsTest, ParallelRunsWriteWhatSingleRunsWrite) {
  ScratchDirectory scratch;
  const std::vector<std::string> names = {"p1", "p2", "p3", "p4"};
  for (const std::string& name : names) writeFile(name + ".dat", exampleProblem());
  writeFile("single.dat", exampleProblem());
  ASSERT_EQ(runRunner("-q single.dat").exitCode, 0);
  ASSERT_EQ(runRunner("-q -j 4 p1.dat p2.dat p3.dat p4.dat").exitCode, 0);
  for (const std::string& name : names) {
    // Plot and message files must match byte for byte; reports are compared by line count only,
    // because their headings name their own files and time.
    EXPECT_EQ(readFile(name + ".plt"), readFile("single.plt")) << name;
    EXPECT_EQ(readFile(name + ".msg"), readFile("single.msg")) << name;
    EXPECT_EQ(linesOf(readFile(name + ".out")).size(), linesOf(readFile("single.out")).size());
  }
}

TEST(RunnerOutputsTest, EachRoleMustNameARegularFileOrANewName) {
  ScratchDirectory scratch;
  writeFile("good.dat", exampleProblem());
  fs::create_directory("folder");
  // Checks the file-error exit code (10), the FILE ERROR text on standard error and the summary's
  // status 10 line, then returns standard error so each caller can match its reason.
  auto refused = [](const std::string& arguments) {
    const auto run = runRunner(arguments);
    EXPECT_EQ(run.exitCode, 10) << arguments;
    EXPECT_TRUE(contains(run.err, "FILE ERROR: ")) << arguments << '\n' << run.err;
    EXPECT_TRUE(contains(run.out, "status 10: the run's files cannot be set up")) << arguments;
    return run.err;
  };
  EXPECT_TRUE(contains(refused("-o folder good.dat"), "CANNOT BE OPENED: IT IS A DIRECTORY"));
  EXPECT_TRUE(
      contains(refused("-p no-such-folder/x.plt good.dat"), "ITS DIRECTORY DOES NOT EXIST"));
  // The same name for two roles is refused even when the file does not exist yet.
  EXPECT_TRUE(contains(refused("-o same.txt -m same.txt good.dat"), "IS ALSO THE REPORT FILE"));
  EXPECT_TRUE(contains(refused("-o good.dat good.dat"), "IS ALSO THE INPUT DATA FILE"));
  EXPECT_EQ(exampleProblem(), readFile("good.dat"));  // the input was not touched
#ifndef _WIN32
  // The engine would truncate whatever the runner's own standard output is.
  EXPECT_TRUE(contains(refused("-o /dev/stdout good.dat"),
                       "/dev/stdout CANNOT BE OPENED: IT IS THE RUNNER'S OWN STANDARD OUTPUT"));
#endif
  EXPECT_FALSE(fs::exists("good.out"));  // nothing is written when the files cannot be set up
}

TEST(RunnerOutputsTest, AFailedRunLeavesNoStaleOutputOfAnEarlierRunAndListsWhatItWrote) {
  ScratchDirectory scratch;
  writeFile("job.dat", exampleProblem());
  // The completed run leaves a non-empty job.plt, which the failed run must not leave in place.
  ASSERT_EQ(runRunner("job.dat").exitCode, 0);
  ASSERT_FALSE(readFile("job.plt").empty());
  writeFile("job.dat", badShapeProblem());
  const auto run = runRunner("job.dat");
  EXPECT_EQ(run.exitCode, 12);
  // The plot file is emptied rather than kept from the earlier run, and the summary says why it is
  // empty.
  EXPECT_EQ(readFile("job.plt"), "");  // the stopped run wrote no plot data
  EXPECT_TRUE(contains(run.out, "job.plt (empty: the run stopped before writing to it)"))
      << run.out;
  EXPECT_TRUE(contains(readFile("job.out"), "THE SHAPE IS INCORRECT"));
  // No file name in the folder may contain ".part" after the stopped run.
  for (const auto& entry : fs::directory_iterator("."))
    EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
}

TEST(RunnerOutputsTest, WritesTheResultsAsJsonAndCsvWhenAsked) {
  ScratchDirectory scratch;
  writeFile("job.dat", exampleProblem());
  const auto run = runRunner("-q --json results.json --csv tables job.dat");
  EXPECT_EQ(run.exitCode, 0);
  const std::string json = readFile("results.json");
  ASSERT_FALSE(json.empty());
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(linesOf(readFile("tables/job.points.csv")).size(), 2u);     // header and point 1
  // 21 lines: a header and the example's 20 sublayers.
  EXPECT_EQ(linesOf(readFile("tables/job.profiles.csv")).size(), 21u);  // header, 20 sublayers
  EXPECT_EQ(linesOf(readFile("tables/job.sublayers.csv")).size(), 1u);  // a classic problem
  // No time asked: only the header.
  EXPECT_EQ(readFile("tables/job.time_settlements.csv"),
            "point_position,point_number,time_days,settlement_in,secondary_in,degree\n");
  EXPECT_TRUE(contains(run.out, "JSON:") && contains(run.out, "points CSV:") &&
              contains(run.out, "sublayers CSV:") && contains(run.out, "time settlements CSV:"));
}

// The map of the shipped site example as CSV rows, node by node in the map's order with each
// node's column and row: the values the results document holds as rows. A problem without a
// map gives only the header.
TEST(RunnerOutputsTest, WritesTheMapAsCsvWhenAsked) {
  ScratchDirectory scratch;
  writeFile("site.json", readFile(fs::path(VELDOR_EXAMPLES_DIR) / "site_map.json"));
  const auto run = runRunner("-q --json results.json --map-csv map.csv site.json");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(contains(run.out, "map CSV:"));
  const std::vector<std::string> rows = linesOf(readFile("map.csv"));
  // A header and one row for each node of a 41 by 41 grid: 1 + 1681 = 1682 lines.
  ASSERT_EQ(rows.size(), 1u + 41u * 41u);
  EXPECT_EQ(rows[0], "point,x_m,y_m,settlement_mm,i,j");
  EXPECT_TRUE(rows[1].starts_with("1,-20,-20,") && rows[1].ends_with(",1,1"));     // the origin
  // x advances first: node 2 is one metre along x at column 2, row 1.
  EXPECT_TRUE(rows[2].starts_with("2,-19,-20,") && rows[2].ends_with(",2,1"));     // node (1, 0)
  // Each grid row has 41 nodes, so point 42 opens the second row at x -20, y -19.
  EXPECT_TRUE(rows[42].starts_with("42,-20,-19,") && rows[42].ends_with(",1,2"));  // (0, 1)
  const std::string json = readFile("results.json");
  // The pattern "settlements":[[ with its quotes is 16 characters, so rowsAt + 16 is the first
  // digit of the first settlement, and stod stops at the comma after it.
  const std::size_t rowsAt = json.find("\"settlements\":[[");
  ASSERT_NE(rowsAt, std::string::npos);
  // The document's first row starts with the CSV's first settlement.
  EXPECT_EQ(std::stod(json.substr(rowsAt + 16, 40)), std::stod(rows[1].substr(10)));

  writeFile("job.dat", exampleProblem());
  ASSERT_EQ(runRunner("-q --map-csv none.csv job.dat").exitCode, 0);
  // Without a map only a header is written, and it names feet and inches instead of metres and
  // millimetres and has no i,j columns.
  EXPECT_EQ(readFile("none.csv"), "point,x_ft,y_ft,settlement_in\n");
}

// The GeoJSON of the site's map: a FeatureCollection whose bands are closed polygons inside the
// grid (-20 to 20 m both ways), each band's lower level below its upper one, together spanning
// the smallest to the largest settlement the results document gives for the map. A problem
// without a map gives a collection without features.
TEST(RunnerOutputsTest, WritesTheMapsBandsAsGeoJsonWhenAsked) {
  ScratchDirectory scratch;
  writeFile("site.json", readFile(fs::path(VELDOR_EXAMPLES_DIR) / "site_map.json"));
  const auto run = runRunner("-q --json results.json --map-geojson map.geojson site.json");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const auto geo = nlohmann::json::parse(readFile("map.geojson"));
  const auto map = nlohmann::json::parse(readFile("results.json"))["results"]["map"];
  ASSERT_EQ(geo["type"], "FeatureCollection");
  ASSERT_GE(geo["features"].size(), 3u);
  // The extremes start beyond any settlement, so the first band sets both.
  double lowest = 1e300;
  double highest = -1e300;
  for (const auto& feature : geo["features"]) {
    ASSERT_EQ(feature["type"], "Feature");
    const auto& properties = feature["properties"];
    EXPECT_EQ(properties["unit"], "mm");
    EXPECT_LT(properties["lower"].get<double>(), properties["upper"].get<double>());
    lowest = std::min(lowest, properties["lower"].get<double>());
    highest = std::max(highest, properties["upper"].get<double>());
    const auto& geometry = feature["geometry"];
    const bool single = geometry["type"] == "Polygon";
    ASSERT_TRUE(single || geometry["type"] == "MultiPolygon");
    // A single Polygon is wrapped in an array so both kinds of geometry are walked as a list of
    // polygons.
    const auto polygons =
        single ? nlohmann::json::array({geometry["coordinates"]}) : geometry["coordinates"];
    for (const auto& polygon : polygons) {
      for (const auto& ring : polygon) {
        // A closed GeoJSON ring needs at least four positions, the last repeating the first.
        ASSERT_GE(ring.size(), 4u);
        EXPECT_EQ(ring.front(), ring.back());
        for (const auto& position : ring) {
          for (const double coordinate : position) {
            // The 1e-9 allows for rounding at the grid's edges of -20 and 20 m.
            EXPECT_GE(coordinate, -20.0 - 1e-9);
            EXPECT_LE(coordinate, 20.0 + 1e-9);
          }
        }
      }
    }
  }
  // Together the bands must reach down to the map's smallest settlement and up to its largest.
  EXPECT_LE(lowest, map["minimum"]["settlement"].get<double>());
  EXPECT_GE(highest, map["maximum"]["settlement"].get<double>());

  writeFile("job.dat", exampleProblem());
  ASSERT_EQ(runRunner("-q --map-geojson none.geojson job.dat").exitCode, 0);
  // A problem without a map still gives a collection, with no features.
  EXPECT_TRUE(nlohmann::json::parse(readFile("none.geojson"))["features"].empty());
}

}  // namespace
