// veldor convert between input data files and JSON problem documents, and veldor PROBLEM.json.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/runner_process.h"

namespace {

using veldor::testing::contains;
using veldor::testing::exampleProblem;
using veldor::testing::readFile;
using veldor::testing::reportWithoutTime;
using veldor::testing::runRunner;
using veldor::testing::ScratchDirectory;
using veldor::testing::writeFile;
namespace fs = std::filesystem;

// The report without its heading's lines that name the files, which differ by design, and
// its time of analysis.
std::vector<std::string> reportWithoutFileNames(const std::string& report) {
  std::vector<std::string> lines = reportWithoutTime(report);
  std::erase_if(lines, [](const std::string& line) {
    return contains(line, "footing.") || contains(line, "copy.");
  });
  return lines;
}

// The example goes to JSON and back to the same text (the runner writes numbers in their
// shortest form, as the example gives them bar the trailing ".0"), and the JSON problem
// runs to the same outputs as the input data file.
TEST(RunnerProblemDocumentsTest, ConvertsBothWaysAndRunsTheJsonProblemAlike) {
  ScratchDirectory scratch;
  writeFile("footing.dat", exampleProblem());
  const auto toJson = runRunner("convert footing.dat footing.json");
  ASSERT_EQ(toJson.exitCode, 0) << toJson.err;
  EXPECT_TRUE(contains(toJson.out, "footing.dat: converted to footing.json"));
  EXPECT_EQ(readFile("footing.json"),
            readFile(fs::path(VELDOR_EXAMPLES_DIR) / "square_footing.json"));
  ASSERT_EQ(runRunner("convert footing.json copy.dat").exitCode, 0);
  ASSERT_EQ(runRunner("convert copy.dat copy.json").exitCode, 0);
  EXPECT_EQ(readFile("copy.json"), readFile("footing.json"));

  ASSERT_EQ(runRunner("-q -o copy.out -p copy.plt -m copy.msg footing.dat").exitCode, 0);
  const auto jsonRun = runRunner("-q --csv csv footing.json");
  ASSERT_EQ(jsonRun.exitCode, 0) << jsonRun.err;
  EXPECT_TRUE(contains(jsonRun.out, "2.282")) << jsonRun.out;
  EXPECT_EQ(readFile("footing.plt"), readFile("copy.plt"));
  EXPECT_EQ(readFile("footing.msg"), readFile("copy.msg"));
  EXPECT_EQ(reportWithoutFileNames(readFile("footing.out")),
            reportWithoutFileNames(readFile("copy.out")));
  EXPECT_TRUE(fs::exists("csv/footing.points.csv"));
}

// An input that stops on its read converts to nothing, with the run's status; a JSON problem
// that stops says where in the document.
TEST(RunnerProblemDocumentsTest, AStoppedInputConvertsToNothingAndSaysWhere) {
  ScratchDirectory scratch;
  writeFile("empty.dat", "");
  const auto empty = runRunner("convert empty.dat out.json");
  EXPECT_EQ(empty.exitCode, 14);
  EXPECT_TRUE(contains(empty.err, "nothing was written")) << empty.err;
  EXPECT_FALSE(fs::exists("out.json"));

  writeFile("bad.json",
            "{\"format\": \"veldor-problem\", \"version\": 1,\n \"unit_system\": \"UK\"}");
  const auto bad = runRunner("convert bad.json out.dat");
  EXPECT_EQ(bad.exitCode, 15);
  EXPECT_TRUE(contains(bad.err, "line 2, column 20, /unit_system")) << bad.err;
  EXPECT_FALSE(fs::exists("out.dat"));
  const auto run = runRunner("-q bad.json");
  EXPECT_EQ(run.exitCode, 15);
  EXPECT_TRUE(contains(run.out, "/unit_system: is neither")) << run.out;

  // Reads, but its layer names a curve it lacks: the analysis stops, and the summary points
  // at the value; the input data text cannot hold the problem.
  writeFile("curve.json",
            "{\"format\": \"veldor-problem\", \"version\": 1, \"unit_system\": \"SI\",\n"
            " \"layers\": [{\"number\": 1, \"depth_to_bottom\": 2, \"unit_weight\": 18,"
            " \"curve\": 1, \"thickness_factor\": 1}]}");
  const auto curve = runRunner("-q curve.json");
  EXPECT_EQ(curve.exitCode, 15);
  EXPECT_TRUE(contains(curve.out, "  at /layers/0/curve\n")) << curve.out;
  const auto toText = runRunner("convert curve.json curve.dat");
  EXPECT_EQ(toText.exitCode, 15);
  EXPECT_TRUE(contains(toText.err, "(/layers/0/curve)")) << toText.err;
  EXPECT_FALSE(fs::exists("curve.dat"));
  EXPECT_EQ(runRunner("convert curve.json tidy.json").exitCode, 0);
}

TEST(RunnerProblemDocumentsTest, ConvertTakesExactlyAnInputAndAnOutput) {
  ScratchDirectory scratch;
  for (const char* arguments : {"convert", "convert a.dat", "convert a.dat b.json c.json"}) {
    const auto run = runRunner(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_TRUE(contains(run.err, "veldor convert IN OUT")) << run.err;
  }
  EXPECT_TRUE(contains(runRunner("--help").out, "veldor convert IN OUT"));
}

}  // namespace

// The summary lists the example's distortion exceedances worst first, with the values
// worked by hand in docs/distortion.md (the wall's sagging 1/673 against 1/2500 first).
TEST(RunnerProblemDocumentsTest, SummaryListsTheDistortionExceedancesWorstFirst) {
  ScratchDirectory scratch;
  const fs::path example = fs::path(VELDOR_EXAMPLES_DIR) / "columns_on_clay_distortion.json";
  writeFile("columns.json", readFile(example));
  const auto run = runRunner("-o r.out -p r.plt -m r.msg columns.json");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const std::size_t heading = run.out.find("distortion checks: 4 values above their limits");
  ASSERT_NE(heading, std::string::npos) << run.out;
  EXPECT_LT(run.out.find("line wall A, sagging at point 2: 0.001485 (1/673)", heading),
            run.out.find("pair A1-A2", heading))
      << run.out;
  EXPECT_EQ(runRunner("convert columns.json columns.dat").exitCode, 15);
  EXPECT_FALSE(fs::exists("columns.dat"));
}
