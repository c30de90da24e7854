#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/runner_process.h"

namespace {

using veldor::testing::contains;
using veldor::testing::readFile;
using veldor::testing::runRunner;
using veldor::testing::ScratchDirectory;
using veldor::testing::writeFile;

// Data the engine accepts but an engineer probably did not mean: layers of 1.3, 1.7 and 0.2 ft
// (5 sublayers, the profile ends at 2.5 ft), a curve whose pressures and strains stall, a point
// starting at layer 5 of 3, a circle 4 by 3 ft loaded at the bottom of layer 3 (3.2 ft, below
// the profile), a pile group far from the point and one loaded at 50 ft.
const char* const kOddProblem =
    "ODD DATA\n"
    "\n"
    "1\n"
    "3 2 1 1\n"
    "1 1.3 120.0 1 1.0\n"
    "2 3.0 120.0 1 1.0\n"
    "3 3.2 120.0 2 1.0\n"
    "1 3\n"
    "PRESSURES AND STRAINS THAT STALL\n"
    "0.0 0.5\n"
    "1.0 0.5\n"
    "1.0 5.0\n"
    "2 0\n"
    "A SLOPE\n"
    "1.0\n"
    "1 0.0 0.0 5\n"
    "C1\n"
    "2 0.0 0.0 4.0 3.0 0.0 1.0 3.2\n"
    "2\n"
    "1\n"
    "0 500.0 500.0 1.0 1.0 0.0 0.0 1.0 10.0\n"
    "0 0.0 0.0 1.0 1.0 50.0 50.0 60.0 10.0\n";

TEST(RunnerChecksTest, WarnsOfDataThatIsProbablyNotMeantAndStillRuns) {
  ScratchDirectory scratch;
  writeFile("odd.dat", kOddProblem);
  const auto run = runRunner("-q odd.dat");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::vector<std::string> expected = {
      "warning: point 1: its start layer 5 is above the number of layers (3): every sublayer "
      "keeps its stress increase and the settlement sum begins at sublayer 5",
      "warning: layer 1: its thickness 1.3 ft is not a whole number of 0.5 sublayers: the last "
      "0.3 ft of it is dropped and every deeper layer moves up by it",
      "warning: layer 2: its thickness 1.7 ft is not a whole number of 0.5 sublayers: the last "
      "0.2 ft of it is dropped and every deeper layer moves up by it",
      "warning: layer 3: its thickness 0.2 ft (from 3 ft to 3.2 ft) yields no 0.5 sublayer: its "
      "soil is used nowhere\n",
      "warning: curve 1 (number 1): the pressure of pair 2, 0.5 ksf, is not above that of pair "
      "1, 0.5 ksf",
      "warning: curve 1 (number 1): the strain of pair 3, 1 %, is not above that of pair 2, 1 %",
      "warning: area 1 (C1): a circle whose Y length 3 ft differs from its X length 4 ft: the Y "
      "length is ignored, the diameter is 4 ft",
      "warning: area 1 (C1): loaded at the depth 3.2 ft, below the bottom of the soil profile "
      "(2.5 ft): it adds nothing to any settlement",
      "warning: pile 1: its load, spread 2:1 from its spread level, reaches none of the "
      "settlement points",
      "warning: pile 2: loaded at the depth 50 ft, below the bottom of the soil profile (2.5 ft)",
  };
  for (const std::string& warning : expected) EXPECT_TRUE(contains(run.out, warning)) << warning;
  std::size_t warnings = 0;
  for (std::size_t at = run.out.find("  warning: "); at != std::string::npos;
       at = run.out.find("  warning: ", at + 1))
    ++warnings;
  EXPECT_EQ(warnings, expected.size()) << run.out;

  // The checks change nothing: the report is the one the classic routine writes.
  const std::string report = readFile("odd.out");
  EXPECT_TRUE(contains(report, "ODD DATA"));
}

TEST(RunnerChecksTest, APileThatReachesAPointOnlyAtItsFirstDepthPointAddsNothing) {
  ScratchDirectory scratch;
  // One 10 ft layer (20 sublayers, depth points every 0.25 ft). A 1 x 1 ft pile group spreading
  // from its top at 0 ft: at depth z its spread is (1 + z) wide, so a point 5.25 ft off its
  // centre first lies within it at z = 9.5 (half width 5.25) and again at 9.75 and 10.0: it
  // gets load from the last two. A point 5.75 ft off is first reached at z = 10.5, beyond the
  // profile, and one 5.5 ft off only at the last depth point, z = 10.0, which gets nothing.
  const std::string head = "PILES\n\n1\n1 1 1 0\n1 10.0 120.0 1 1.0\n1 0\nSLOPE\n1.0\n";
  const std::string tail = "1\n1\n0 0.0 0.0 1.0 1.0 0.0 0.0 5.0 10.0\n";
  struct Case {
    const char* x;
    bool warned;
  };
  for (const Case& c : {Case{"5.25", false}, Case{"5.5", true}, Case{"5.75", true}}) {
    writeFile("pile.dat", head + "1 " + c.x + " 0.0 1\n" + tail);
    const auto run = runRunner("-q pile.dat");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(contains(run.out, "pile 1: its load"), c.warned) << c.x << '\n' << run.out;
  }
}

}  // namespace
