#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "api/page_of_run.h"
#include "veldor/veldor_api.h"

namespace veldor::html {
namespace {

using RunHandle = std::unique_ptr<veldor_run, decltype(&veldor_run_destroy)>;

// A 2 m clay layer (four 0.5 m sublayers), 18 kN/m3 above the water table at 1 m and
// 20 kN/m3 below it (water of 9.81 kN/m3, the default), overconsolidated by a ratio of 2,
// under a 10 km square load of 50 kPa centred on point 1 (the stress increase is the load to
// 1e-11 down to 2 m). Point 2 starts at the third sublayer.
constexpr const char* kOverconsolidatedClay = R"({"format": "veldor-problem", "version": 1,
  "title": ["CLAY", ""], "unit_system": "SI",
  "layers": [{"number": 1, "depth_to_bottom": 2, "unit_weight": 18, "curve": 1,
              "thickness_factor": 1, "saturated_unit_weight": 20}],
  "curves": [{"number": 1, "title": "CLAY", "slope_percent": 0,
              "model": "compression_indices", "compression_index": 0.4,
              "recompression_index": 0.06, "void_ratio": 1.1,
              "preconsolidation": "overconsolidation_ratio", "overconsolidation_ratio": 2}],
  "points": [{"number": 1, "x": 0, "y": 0, "start_layer": 1},
             {"number": 2, "x": 0, "y": 0, "start_layer": 3}],
  "areas": [{"id": "L", "shape": "rectangle", "x": 0, "y": 0, "x_length": 10000,
             "y_length": 10000, "slope": 0, "loading": 50, "elevation": 0}],
  "groundwater": true, "water_table_depth": 1})";

PageData analysedPage(const std::string& text, bool json) {
  RunHandle run(veldor_run_create(), &veldor_run_destroy);
  const int32_t read = json ? veldor_read_problem_json_text(run.get(), text.data(), text.size())
                            : veldor_read_text(run.get(), text.data(), text.size());
  EXPECT_EQ(read, 0);
  EXPECT_EQ(veldor_analyse(run.get()), 0);
  return api::pageOfRun(*run, "", "problem");
}

// Hand values at the centres z = 0.25, 0.75, 1.25, 1.75 m: sv0 = 18 z above the water table
// and 18 + 20 (z - 1) below it; u0 = 9.81 (z - 1) below it; s'v0 = sv0 - u0; s'p = 2 s'v0;
// s'f = s'v0 + 50.
TEST(PageStressStates, FollowTheSublayerStatesOfEachPointFromItsFirstSublayer) {
  const PageData page = analysedPage(kOverconsolidatedClay, true);
  ASSERT_EQ(page.points.size(), 2u);
  const double depth[] = {0.25, 0.75, 1.25, 1.75};
  const double total[] = {4.5, 13.5, 23.0, 33.0};
  const double pore[] = {0.0, 0.0, 2.4525, 7.3575};
  for (std::size_t p = 0; p < 2; ++p) {
    SCOPED_TRACE(p + 1);
    const std::size_t first = p == 0 ? 0 : 2;
    const std::vector<SublayerStressView>& states = page.points[p].stressStates;
    ASSERT_EQ(states.size(), 4 - first);
    for (std::size_t k = 0; k < states.size(); ++k) {
      const std::size_t s = first + k;
      const double effective = total[s] - pore[s];
      EXPECT_DOUBLE_EQ(states[k].depth, depth[s]);
      EXPECT_DOUBLE_EQ(states[k].thickness, 0.5);
      EXPECT_NEAR(states[k].totalStress, total[s], 1e-12);
      EXPECT_NEAR(states[k].porePressure, pore[s], 1e-12);
      EXPECT_NEAR(states[k].effectiveStress, effective, 1e-12);
      EXPECT_NEAR(states[k].preconsolidation, 2.0 * effective, 1e-12);
      EXPECT_NEAR(states[k].finalEffectiveStress, effective + 50.0,
                  5e-4);  // the float stress increase
    }
  }
}

// A problem of tabulated curves alone has no stresses to chart, and its page no chart.
TEST(PageStressStates, AreLeftOutForASoilOfCurvesAlone) {
  std::ifstream in(VELDOR_EXAMPLES_DIR "/square_footing.dat", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const PageData page = analysedPage(text.str(), false);
  ASSERT_FALSE(page.points.empty());
  for (const PointView& point : page.points) EXPECT_TRUE(point.stressStates.empty());
}

}  // namespace
}  // namespace veldor::html
