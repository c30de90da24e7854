#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "api_support.h"
#include "clay_problem.h"
#include "support/scratch_directory.h"

namespace {

using namespace veldor::testing;

std::vector<std::string> columnsOf(const std::string& row) {
  std::vector<std::string> columns;
  std::istringstream in(row);
  for (std::string column; std::getline(in, column, ',');) columns.push_back(column);
  return columns;
}

// The clay problem (clay_problem.h) on Cc 0.4, Cr 0.06, e0 1.1 with s'p given as 4 kPa, under
// 100 kPa. By hand, at the centres 0.25 and 0.75 m: total stress 18 z = 4.5 and 13.5, pore
// pressure 9.81 z = 2.4525 and 7.3575, s'v0 = 2.0475 and 6.1425, s'f = s'v0 + 100.
// Sublayer 1 crosses s'p: (0.06 log10(4/2.0475) + 0.4 log10(102.0475/4))/2.1. Sublayer 2 has
// s'v0 above s'p, taken as normally consolidated (s'p = s'v0): 0.4/2.1 log10(106.1425/6.1425).
// Each settles strain x 0.5 m x 1000 mm/m.
TEST(SublayersCsv, HoldsTheSublayerStatesOfADescribedSoil) {
  ScratchDirectory scratch;
  RunHandle run = newRun();
  const std::string text = clayProblem(
      100.0, kClayIndices + R"(, "preconsolidation": "pressure", "preconsolidation_pressure": 4)");
  ASSERT_EQ(veldor_read_problem_json_text(run.get(), text.data(), text.size()), 0);
  ASSERT_EQ(veldor_analyse(run.get()), 0);
  ASSERT_EQ(veldor_write_csv(run.get(), "."), VELDOR_STATUS_COMPLETED);
  const std::string table = textOf(veldor_csv_text, run.get(), VELDOR_CSV_SUBLAYERS);
  EXPECT_EQ(readFile("sublayers.csv"), table);
  const std::vector<std::string> lines = linesOf(table);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "point_position,point_number,sublayer,centre_depth_m,thickness_m,total_stress_kpa,"
            "pore_pressure_kpa,effective_stress_kpa,preconsolidation_kpa,stress_increase_kpa,"
            "final_effective_stress_kpa,strain,settlement_mm,branch");

  const double crossing =
      (0.06 * std::log10(4.0 / 2.0475) + 0.4 * std::log10(102.0475 / 4.0)) / 2.1;
  const double virgin = 0.4 / 2.1 * std::log10(106.1425 / 6.1425);
  struct Row {
    const char* sublayer;
    double values[10];  // depth, thickness, total, pore, effective, s'p, increase, s'f, strain,
                        // settlement
    const char* branch;
  };
  const Row rows[] = {
      {"1",
       {0.25, 0.5, 4.5, 2.4525, 2.0475, 4.0, 100.0, 102.0475, crossing, crossing * 500.0},
       "crossing"},
      {"2",
       {0.75, 0.5, 13.5, 7.3575, 6.1425, 6.1425, 100.0, 106.1425, virgin, virgin * 500.0},
       "normally_consolidated"},
  };
  for (std::size_t r = 0; r < 2; ++r) {
    SCOPED_TRACE(lines[r + 1]);
    const std::vector<std::string> columns = columnsOf(lines[r + 1]);
    ASSERT_EQ(columns.size(), 14u);
    EXPECT_EQ(columns[0], "1");  // position
    EXPECT_EQ(columns[1], "7");  // number
    EXPECT_EQ(columns[2], rows[r].sublayer);
    for (std::size_t k = 0; k < 10; ++k) {
      // The stress increase is the engine's single-precision Boussinesq sum of the load.
      const double expected = rows[r].values[k];
      EXPECT_NEAR(std::stod(columns[3 + k]), expected, 1e-5 * std::fabs(expected)) << k;
    }
    EXPECT_EQ(columns[13], rows[r].branch);
  }
}

// A classic problem has no states of its own: the table holds only its header (in the U.S.
// units of the square footing), and is written with the other two all the same.
TEST(SublayersCsv, IsOnlyAHeaderForAClassicProblem) {
  ScratchDirectory scratch;
  RunHandle run = newRun();
  ASSERT_EQ(readAndAnalyse(run.get(), exampleProblem()), 0);
  ASSERT_EQ(veldor_write_csv(run.get(), "."), VELDOR_STATUS_COMPLETED);
  const std::string header =
      "point_position,point_number,sublayer,centre_depth_ft,thickness_ft,total_stress_ksf,"
      "pore_pressure_ksf,effective_stress_ksf,preconsolidation_ksf,stress_increase_ksf,"
      "final_effective_stress_ksf,strain,settlement_in,branch\n";
  EXPECT_EQ(textOf(veldor_csv_text, run.get(), VELDOR_CSV_SUBLAYERS), header);
  EXPECT_EQ(readFile("sublayers.csv"), header);
  EXPECT_EQ(textOf(veldor_csv_text, run.get(), VELDOR_CSV_MAP + 1), "");
}

}  // namespace
