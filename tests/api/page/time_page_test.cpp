#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "api/page_of_run.h"
#include "html/report_page.h"
#include "veldor/veldor_api.h"

namespace veldor::html {
namespace {

using RunHandle = std::unique_ptr<veldor_run, decltype(&veldor_run_destroy)>;

// The page data of a JSON problem of tests/html/problems, read and analysed through the
// library.
PageData jsonPage(const std::string& name) {
  const std::filesystem::path path =
      std::filesystem::path(VELDOR_TESTS_DIR) / "html/problems" / name;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string json = text.str();
  RunHandle run(veldor_run_create(), &veldor_run_destroy);
  EXPECT_EQ(veldor_read_problem_json_text(run.get(), json.data(), json.size()), 0);
  EXPECT_EQ(veldor_analyse(run.get()), 0);
  return api::pageOfRun(*run, "", name);
}

// Fill and a surcharge over 10 m of clay and 4 m of sand, times asked in years: 0.5 and 2
// listed, 17 more from 0.01 to 100 (four a decade), the degrees 50 % and 90 %, isochrones at
// 0.1, 1 and 5 years.
TEST(TimePageOfRun, PageCarriesWhatTheProblemAskedAndItsAnswer) {
  const PageData page = jsonPage("clay_in_time.json");
  ASSERT_TRUE(page.time.has_value());
  const TimeView& view = *page.time;
  EXPECT_EQ(view.unit, "year");
  EXPECT_EQ(view.degrees, (std::vector<double>{0.5, 0.9}));
  EXPECT_EQ(view.isochroneTimes, (std::vector<double>{0.1, 1, 5}));
  // The stresses' depth points: every quarter metre from the surface to the sand's base at
  // 14 m.
  ASSERT_EQ(view.depths.size(), 57u);
  EXPECT_EQ(view.depths.front(), 0.0);
  EXPECT_EQ(view.depths.back(), 14.0);
  EXPECT_EQ(view.results.times.size(), 19u);
  ASSERT_EQ(view.results.points.size(), 2u);
  for (const PointInTime& point : view.results.points) {
    EXPECT_EQ(point.settlement.size(), 19u);
    EXPECT_EQ(point.timeToDegree.size(), 2u);
    ASSERT_EQ(point.isochrones.size(), 3u);
    EXPECT_EQ(point.isochrones.front().size(), 57u);
  }
  // The fill goes on over half a year, the surcharge over a quarter from then; the surcharge
  // comes off from 2 years over a quarter.
  EXPECT_EQ(view.results.stageStarts, (std::vector<double>{0, 0.5, 2}));
  EXPECT_EQ(view.results.stageEnds, (std::vector<double>{0.5, 0.75, 2.25}));
  EXPECT_EQ(view.results.stageSigns, (std::vector<std::int32_t>{1, 1, -1}));
  EXPECT_NE(reportPage(page).find("<section id=\"time\">"), std::string::npos);
}

// Fill over the clay with two settlement plates: the page holds them as given beside their
// answer, and charts each.
TEST(TimePageOfRun, PageCarriesThePlatesBesideTheirAnswer) {
  const PageData page = jsonPage("plates_in_time.json");
  ASSERT_TRUE(page.time.has_value());
  const TimeView& view = *page.time;
  ASSERT_EQ(view.plates.size(), 2u);
  ASSERT_EQ(view.results.plates.size(), 2u);
  EXPECT_EQ(view.plates[0].id, "SP-1");
  EXPECT_EQ(view.plates[0].readings.size(), 10u);
  EXPECT_EQ(view.results.plates[0].modelSettlement.size(), 10u);
  EXPECT_EQ(view.plates[1].readings.size(), 5u);
  const std::string html = reportPage(page);
  EXPECT_NE(html.find("<section id=\"plates\">"), std::string::npos);
  EXPECT_NE(html.find("<h3>Plate SP-2 at point 2</h3>"), std::string::npos);
}

TEST(TimePageOfRun, ProblemWithoutTimeHasNone) {
  const PageData page = jsonPage("rigid_footing_pair.json");
  EXPECT_FALSE(page.time.has_value());
  EXPECT_EQ(reportPage(page).find("id=\"time\""), std::string::npos);
}

}  // namespace
}  // namespace veldor::html
