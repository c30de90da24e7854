#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "clay_problem.h"
#include "veldor/veldor_api.h"

namespace {

using veldor::testing::clayProblem;

using RunHandle = std::unique_ptr<veldor_run, decltype(&veldor_run_destroy)>;

RunHandle newRun() { return RunHandle(veldor_run_create(), &veldor_run_destroy); }

std::vector<veldor_sublayer_state> statesOf(const veldor_run* run, int32_t point) {
  std::vector<veldor_sublayer_state> states(static_cast<std::size_t>(
      veldor_get_sublayer_states(run, point, nullptr, 0, sizeof(veldor_sublayer_state))));
  veldor_get_sublayer_states(run, point, states.data(), static_cast<int32_t>(states.size()),
                             sizeof(veldor_sublayer_state));
  return states;
}

// The clay problem (clay_problem.h). Hand values: at the centres 0.25 m and 0.75 m the total stress
// is 18 z (4.5 and 13.5 kPa), the pore pressure 9.81 z (2.4525 and 7.3575) and the effective
// stress 8.19 z (2.0475 and 6.1425). Each sublayer settles Cc/(1+e0) log10(s'f/s'0) x 0.5 m x 1000
// mm/m on Cc = 0.4 when loaded from normal consolidation, and on Cr = 0.06 when unloaded (heave).
TEST(SublayerStates, FollowTheEffectiveStressesAndTheBranchOfTheIndices) {
  struct Case {
    double load;
    double index;
    int32_t branch;
  };
  const Case cases[] = {{100.0, 0.4, VELDOR_BRANCH_NORMALLY_CONSOLIDATED},
                        {-1.5, 0.06, VELDOR_BRANCH_UNLOADING}};
  const double effective[] = {2.0475, 6.1425};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.load);
    RunHandle run = newRun();
    const std::string text = clayProblem(c.load);
    ASSERT_EQ(veldor_read_problem_json_text(run.get(), text.data(), text.size()), 0);
    ASSERT_EQ(veldor_analyse(run.get()), 0);
    const std::vector<veldor_sublayer_state> states = statesOf(run.get(), 1);
    ASSERT_EQ(states.size(), 2u);
    double total = 0.0;
    for (std::size_t s = 0; s < 2; ++s) {
      const veldor_sublayer_state& state = states[s];
      const double depth = 0.25 + 0.5 * static_cast<double>(s);
      EXPECT_EQ(state.sublayer, static_cast<int32_t>(s + 1));
      EXPECT_EQ(state.branch, c.branch);
      EXPECT_DOUBLE_EQ(state.centre_depth, depth);
      EXPECT_NEAR(state.total_stress, 18.0 * depth, 1e-12);
      EXPECT_NEAR(state.pore_pressure, 9.81 * depth, 1e-12);
      EXPECT_NEAR(state.effective_stress, effective[s], 1e-12);
      EXPECT_NEAR(state.preconsolidation, effective[s], 1e-12);
      EXPECT_NEAR(state.stress_increase, c.load, 1e-5 * std::fabs(c.load));
      const double expected =
          c.index / 2.1 * std::log10((effective[s] + c.load) / effective[s]) * 0.5 * 1000.0;
      EXPECT_NEAR(state.settlement, expected, 1e-5 * std::fabs(expected));
      EXPECT_NEAR(state.strain, expected / 500.0, 1e-5 * std::fabs(expected / 500.0));
      total += state.settlement;
    }
    veldor_point point{};
    veldor_get_points(run.get(), &point, 1);
    EXPECT_FLOAT_EQ(point.total_settlement, static_cast<float>(total));
  }
}

// A layer whose own piezometric level stands 5 m above the ground (artesian) has pore
// pressure 9.81 (z + 5) = 51.5 kPa at 0.25 m, above the total stress of 4.5: no effective
// stress, and the run stops naming the place.
TEST(SublayerStates, AnEffectiveStressNotAboveZeroStopsTheRun) {
  RunHandle run = newRun();
  const std::string text =
      clayProblem(100.0, veldor::testing::kClayIndices,
                  R"(, "own_piezometric_level": true, "piezometric_depth": -5)");
  ASSERT_EQ(veldor_read_problem_json_text(run.get(), text.data(), text.size()), 0);
  EXPECT_EQ(veldor_analyse(run.get()), 15);
  veldor_error_info error{};
  veldor_error(run.get(), &error);
  const std::string message = std::string(error.record_name) + " " + error.message;
  EXPECT_NE(message.find("SUBLAYER 1"), std::string::npos) << message;
  EXPECT_NE(message.find("EFFECTIVE STRESS"), std::string::npos) << message;
  EXPECT_EQ(veldor_get_sublayer_states(run.get(), 1, nullptr, 0, sizeof(veldor_sublayer_state)), 0);
}

// A classic problem's states widen its tables: no pore pressure, the overburden as the
// effective stress, the curve's branch, the settlements of Table 7; a host that knows a
// shorter record gets only that much.
TEST(SublayerStates, WidenTheTablesOfAClassicProblem) {
  std::ifstream in(VELDOR_EXAMPLES_DIR "/square_footing.dat", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  RunHandle run = newRun();
  ASSERT_EQ(veldor_read_text(run.get(), text.str().data(), text.str().size()), 0);
  ASSERT_EQ(veldor_analyse(run.get()), 0);
  const std::vector<veldor_sublayer_state> states = statesOf(run.get(), 1);
  std::vector<veldor_point_sublayer> profile(states.size());
  ASSERT_EQ(
      veldor_get_point_profile(run.get(), 1, profile.data(), static_cast<int32_t>(profile.size())),
      static_cast<int32_t>(states.size()));
  for (std::size_t s = 0; s < states.size(); ++s) {
    EXPECT_EQ(states[s].branch, VELDOR_BRANCH_CURVE);
    EXPECT_EQ(states[s].pore_pressure, 0.0);
    EXPECT_EQ(states[s].effective_stress, states[s].total_stress);
    EXPECT_EQ(states[s].settlement, static_cast<double>(profile[s].settlement));
  }

  struct Short {
    int32_t sublayer;
    int32_t branch;
  } shortRecords[2] = {{-1, -1}, {-1, -1}};
  veldor_get_sublayer_states(run.get(), 1, reinterpret_cast<veldor_sublayer_state*>(shortRecords),
                             2, sizeof(Short));
  EXPECT_EQ(shortRecords[1].sublayer, 2);
  EXPECT_EQ(shortRecords[1].branch, VELDOR_BRANCH_CURVE);
}

}  // namespace

namespace {

std::string reportOf(const veldor_run* run) {
  std::string text(veldor_report_text(run, nullptr, nullptr, 0) + 1, '\0');
  text.resize(veldor_report_text(run, nullptr, text.data(), text.size()));
  return text;
}

// Two layers described by models, the water table 0.5 m down, water at 10 kN/m3. Hand values
// at the sublayer centres: 0.25 m, above the table: 16 x 0.25 = 4; 0.75 m: 16 x 0.5 +
// 20 x 0.25 - 10 x 0.25 = 10.5; 1.25 m: 8 + 20 x 0.5 + 19 x 0.25 - 10 x 0.75 = 15.25;
// 1.75 m: 8 + 10 + 19 x 0.75 - 10 x 1.25 = 19.75.
TEST(SublayerStates, TheReportShowsTheEffectiveOverburdenTheGroundwaterAndTheModels) {
  const std::string document = R"({"format": "veldor-problem", "version": 1,
    "title": ["MODELS", ""], "unit_system": "SI",
    "layers": [{"number": 1, "depth_to_bottom": 1, "unit_weight": 16, "curve": 1,
                "thickness_factor": 1, "saturated_unit_weight": 20},
               {"number": 2, "depth_to_bottom": 2, "unit_weight": 17, "curve": 2,
                "thickness_factor": 1, "saturated_unit_weight": 19}],
    "curves": [{"number": 1, "title": "CLAY", "slope_percent": 0,
                "model": "compression_indices", "compression_index": 0.4,
                "recompression_index": 0.06, "void_ratio": 1.1,
                "preconsolidation": "overconsolidation_ratio", "overconsolidation_ratio": 2},
               {"number": 2, "title": "SAND", "slope_percent": 0, "model": "modulus_number",
                "modulus_number": 300, "stress_exponent": 0.5}],
    "points": [{"number": 1, "x": 0, "y": 0, "start_layer": 1}],
    "areas": [{"id": "L", "shape": "rectangle", "x": 0, "y": 0, "x_length": 2,
               "y_length": 2, "slope": 0, "loading": 50, "elevation": 0}],
    "groundwater": true, "water_table_depth": 0.5, "water_unit_weight": 10})";
  RunHandle run = newRun();
  ASSERT_EQ(veldor_read_problem_json_text(run.get(), document.data(), document.size()), 0);
  ASSERT_EQ(veldor_analyse(run.get()), 0);
  const std::string report = reportOf(run.get());
  // Table 2's rows: sublayer, centre, thickness, factor, (density), curve, overburden, strain.
  const std::pair<const char*, const char*> rows[] = {
      {"        1      0.25      0.50   1.00", "   1     4.000       0.000"},
      {"        2      0.75      0.50   1.00", "   1    10.500       0.000"},
      {"        3      1.25      0.50   1.00", "   2    15.250       0.000"},
      {"        4      1.75      0.50   1.00", "   2    19.750       0.000"},
  };
  std::istringstream lines(report);
  std::vector<std::string> found;
  for (std::string line; std::getline(lines, line);) found.push_back(line);
  for (const auto& [start, end] : rows) {
    EXPECT_TRUE(std::any_of(
        found.begin(), found.end(),
        [&](const std::string& line) { return line.starts_with(start) && line.ends_with(end); }))
        << start << " ... " << end;
  }
  const char* notes[] = {
      "      OVERBURDEN PRESSURE: THE EFFECTIVE VERTICAL STRESS IN PLACE AT THE CENTRE",
      "      WATER TABLE AT DEPTH 0.5 M, UNIT WEIGHT OF WATER 10 KN/M**3",
      "             SOIL MODEL: COMPRESSION INDICES",
      "             CC = 0.4, CR = 0.06, E0 = 1.1",
      "             OVERCONSOLIDATION RATIO = 2",
      "             SOIL MODEL: MODULUS NUMBER",
      // The reference pressure taken when the soil gives none.
      "             M = 300, A = 0.5, REFERENCE PRESSURE = 100 KPA",
  };
  for (const char* note : notes)
    EXPECT_NE(std::find(found.begin(), found.end(), note), found.end()) << note;
  EXPECT_EQ(report.find("SLOPE OF THE"), std::string::npos);
}

}  // namespace
