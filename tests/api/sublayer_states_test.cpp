#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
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
