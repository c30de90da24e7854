// Distortion checks through the library interface: the example's checks read, analysed and
// given as the results document and the getters give them, the problem document's round trip,
// the checks' faults through veldor_validate, and a problem without checks left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api_support.h"
#include "schema_validator.h"

namespace {

using namespace veldor::testing;
using nlohmann::json;

std::string examplePath() {
  return (std::filesystem::path(VELDOR_EXAMPLES_DIR) / "columns_on_clay_distortion.json").string();
}

RunHandle analysedExample() {
  RunHandle run = newRun();
  EXPECT_EQ(veldor_read_problem_json_file(run.get(), examplePath().c_str()), 0);
  EXPECT_EQ(veldor_analyse(run.get()), 0);
  return run;
}

template <typename Record, typename Getter, typename... Arguments>
std::vector<Record> recordsOf(Getter getter, const veldor_run* run, Arguments... arguments) {
  std::vector<Record> records(static_cast<std::size_t>(getter(run, arguments..., nullptr, 0)));
  getter(run, arguments..., records.data(), static_cast<std::int32_t>(records.size()));
  return records;
}

// The results document validates, and its values follow from its own points by the
// definitions worked by hand: a pair's angular distortion |s2 - s1| over the distance (mm over
// m x 1000), a line's chord and sagging Delta/L; the getters give the same values.
TEST(DistortionInterface, ResultsFollowFromTheDocumentsOwnSettlements) {
  RunHandle run = analysedExample();
  const json document = json::parse(textOf(veldor_json_text, run.get()));
  const SchemaValidator schema(json::parse(std::ifstream(VELDOR_RESULTS_SCHEMA)));
  EXPECT_EQ(schema.violations(document), std::vector<std::string>{});
  const json& points = document["results"]["points"];
  const auto settlement = [&](int p) { return points[p - 1]["total_settlement"].get<double>(); };
  const auto x = [&](int p) { return points[p - 1]["x"].get<double>(); };
  const json& distortion = document["results"]["distortion"];

  // Pair A1-A2: points 1 and 2, 6 m apart along X.
  const json& pair = distortion["pairs"][0];
  const double beta = std::fabs(settlement(2) - settlement(1)) / ((x(2) - x(1)) * 1000.0);
  EXPECT_NEAR(pair["angular_distortion"]["value"].get<double>(), beta, 1e-15);
  EXPECT_EQ(pair["angular_distortion"]["limit"].get<double>(), 1.0 / 500.0);
  EXPECT_EQ(pair["angular_distortion"]["criterion"], "bjerrum_1963_cracking");
  EXPECT_EQ(pair["angular_distortion"]["exceeds"].get<bool>(), beta > 1.0 / 500.0);

  // Wall A: points 1 to 4 evenly 6 m apart; the chord at point k is s1 + (s4 - s1) k/3.
  const json& wall = distortion["lines"][0];
  double sagging = 0.0;
  for (int k = 1; k <= 2; ++k)
    sagging = std::max(
        sagging, settlement(k + 1) - (settlement(1) + (settlement(4) - settlement(1)) * (k / 3.0)));
  EXPECT_NEAR(wall["length"].get<double>(), 18.0, 1e-12);
  EXPECT_NEAR(wall["sagging"]["relative_deflection"]["value"].get<double>(), sagging / 18000.0,
              1e-15);
  EXPECT_EQ(wall["sagging"]["relative_deflection"]["limit"].get<double>(), 1.0 / 2500.0);
  EXPECT_EQ(wall["hogging"]["relative_deflection"]["limit"].get<double>(), 1.0 / 2500.0);

  // The getters against the document.
  const auto pairs = recordsOf<veldor_distortion_check>(veldor_get_distortion_checks, run.get(),
                                                        VELDOR_DISTORTION_PAIR);
  ASSERT_EQ(pairs.size(), distortion["pairs"].size());
  EXPECT_STREQ(pairs[0].id, "A1-A2");
  EXPECT_EQ(pairs[0].angular_distortion.value, pair["angular_distortion"]["value"].get<double>());
  EXPECT_STREQ(pairs[1].tilt_of, "frame");
  const auto lines = recordsOf<veldor_distortion_check>(veldor_get_distortion_checks, run.get(),
                                                        VELDOR_DISTORTION_LINE);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].sagging.value, wall["sagging"]["relative_deflection"]["value"].get<double>());
  EXPECT_EQ(lines[0].worst, wall["worst_span"].get<int>());
  const auto footprints = recordsOf<veldor_distortion_check>(
      veldor_get_distortion_checks, run.get(), VELDOR_DISTORTION_FOOTPRINT);
  ASSERT_EQ(footprints.size(), 1u);
  EXPECT_EQ(footprints[0].tilt_x, distortion["footprints"][0]["tilt_x"].get<double>());
  EXPECT_EQ(footprints[0].angular_distortion.limit, 0.0005);
  EXPECT_STREQ(footprints[0].angular_distortion.criterion, "");
  const auto worst =
      recordsOf<veldor_distortion_exceedance>(veldor_get_distortion_worst, run.get());
  ASSERT_EQ(worst.size(), distortion["worst"].size());
  for (std::size_t k = 0; k < worst.size(); ++k) {
    EXPECT_EQ(worst[k].ratio, distortion["worst"][k]["ratio"].get<double>()) << k;
    EXPECT_EQ(worst[k].first_point, distortion["worst"][k]["points"][0].get<int>()) << k;
    if (k > 0) {
      EXPECT_GE(worst[k - 1].ratio, worst[k].ratio) << k;
    }
  }
  EXPECT_EQ(recordsOf<std::int32_t>(veldor_get_distortion_points, run.get(),
                                    VELDOR_DISTORTION_FOOTPRINT, 1),
            (std::vector<std::int32_t>{1, 4, 8, 5}));
}

// The problem document goes through a handle and back unchanged, and validates; the checks
// alone go through their own text; the input data file refuses them.
TEST(DistortionInterface, ProblemDocumentRoundTripsExactly) {
  RunHandle run = newRun();
  ASSERT_EQ(veldor_read_problem_json_file(run.get(), examplePath().c_str()), 0);
  const std::string document = textOf(veldor_problem_json_text, run.get());
  const SchemaValidator schema(json::parse(std::ifstream(VELDOR_PROBLEM_SCHEMA)));
  EXPECT_EQ(schema.violations(json::parse(document)), std::vector<std::string>{}) << document;
  EXPECT_EQ(json::parse(document)["distortion"],
            json::parse(std::ifstream(examplePath()))["distortion"]);
  RunHandle again = newRun();
  ASSERT_EQ(veldor_read_problem_json_text(again.get(), document.data(), document.size()), 0);
  EXPECT_EQ(textOf(veldor_problem_json_text, again.get()), document);

  const std::string checks = textOf(veldor_distortion_json_text, run.get());
  RunHandle built = newRun();
  ASSERT_EQ(veldor_new_problem(built.get(), VELDOR_UNITS_SI), 0);
  ASSERT_EQ(veldor_set_distortion_json(built.get(), checks.data(), checks.size()), 0);
  EXPECT_EQ(textOf(veldor_distortion_json_text, built.get()), checks);
  const std::string bad = R"({"pairs": [{"id": "P", "points": [1, "2"]}]})";
  EXPECT_EQ(veldor_set_distortion_json(built.get(), bad.data(), bad.size()),
            VELDOR_STATUS_UNREADABLE_INPUT);
  EXPECT_EQ(textOf(veldor_distortion_json_text, built.get()), checks);
  const std::string none = "{}";
  ASSERT_EQ(veldor_set_distortion_json(built.get(), none.data(), none.size()), 0);
  EXPECT_EQ(textOf(veldor_distortion_json_text, built.get()), "{}\n");

  EXPECT_EQ(textOf(veldor_problem_text, run.get()), "");
}

// A fault of the checks stops the analysis and is named by its key through veldor_validate.
TEST(DistortionInterface, ValidationNamesTheKey) {
  RunHandle run = newRun();
  ASSERT_EQ(veldor_read_problem_json_file(run.get(), examplePath().c_str()), 0);
  const std::string checks = R"({"footprints": [{"id": "row", "points": [1, 2, 3]}]})";
  ASSERT_EQ(veldor_set_distortion_json(run.get(), checks.data(), checks.size()), 0);
  ASSERT_EQ(veldor_validate(run.get()), 1);
  veldor_issue issue{};
  issue.size = sizeof issue;
  ASSERT_EQ(veldor_get_issue(run.get(), 1, &issue), 0);
  EXPECT_EQ(issue.status, VELDOR_STATUS_INPUT_OUT_OF_RANGE);
  EXPECT_STREQ(issue.field, "distortion/footprints/0/points");
  EXPECT_EQ(textOf(veldor_issue_pointer, run.get(), 1), "/distortion/footprints/0/points");
  EXPECT_EQ(veldor_analyse(run.get()), VELDOR_STATUS_INPUT_OUT_OF_RANGE);
}

// The page shows the checks with the four exceedances of the example (docs/distortion.md)
// marked; a page without checks has no such section.
TEST(DistortionInterface, PageMarksTheExceedances) {
  RunHandle run = analysedExample();
  const veldor_report_options* none = nullptr;
  const std::string page = textOf(veldor_html_text, run.get(), none);
  ASSERT_NE(page.find("<section id=\"distortion\">"), std::string::npos);
  std::size_t marked = 0;
  for (std::size_t at = page.find("<strong>exceeds</strong>"); at != std::string::npos;
       at = page.find("<strong>exceeds</strong>", at + 1))
    ++marked;
  EXPECT_EQ(marked, 4u);
  const std::size_t worst = page.find("distortion-worst-table");
  ASSERT_NE(worst, std::string::npos);
  EXPECT_LT(page.find("line wall A", worst), page.find("pair A1-A2", worst));
}

// Without checks the results document and the page have no distortion and the getters give
// nothing.
TEST(DistortionInterface, NoChecksNoDistortion) {
  RunHandle run = newRun();
  ASSERT_EQ(readAndAnalyse(run.get(), exampleProblem()), 0);
  const json document = json::parse(textOf(veldor_json_text, run.get()));
  EXPECT_FALSE(document["results"].contains("distortion"));
  const veldor_report_options* none = nullptr;
  EXPECT_EQ(textOf(veldor_html_text, run.get(), none).find("id=\"distortion\""), std::string::npos);
  EXPECT_EQ(veldor_get_distortion_worst(run.get(), nullptr, 0), 0);
  EXPECT_EQ(veldor_get_distortion_checks(run.get(), VELDOR_DISTORTION_PAIR, nullptr, 0), 0);
}

}  // namespace
