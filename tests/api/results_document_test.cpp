#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api_support.h"
#include "schema_validator.h"
#include "support/scratch_directory.h"

namespace {

using namespace veldor::testing;
using nlohmann::json;

std::string shortest(float value) {
  char digits[32];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The results document of every problem, completed or stopped, and of a handle that has read
// nothing, follows the schema.
TEST(ResultsDocumentTest, FollowsTheSchemaForEveryProblem) {
  const SchemaValidator validator(json::parse(std::ifstream(VELDOR_RESULTS_SCHEMA)));
  RunHandle empty = newRun();
  EXPECT_EQ(validator.violations(json::parse(textOf(veldor_json_text, empty.get()))),
            std::vector<std::string>{});
  // A read that stops on the second line: text the reader never reached stays empty.
  RunHandle cut = newRun();
  ASSERT_EQ(veldor_read_text(cut.get(), "TITLE\n", 6), VELDOR_STATUS_UNREADABLE_INPUT);
  const json cutDocument = json::parse(textOf(veldor_json_text, cut.get()));
  EXPECT_EQ(validator.violations(cutDocument), std::vector<std::string>{});
  EXPECT_EQ(cutDocument["problem"]["title"], json({"TITLE", ""}));
  EXPECT_EQ(cutDocument["error"]["line"], 2);
  for (const auto& problem : allProblems()) {
    SCOPED_TRACE(problem.filename().string());
    RunHandle run = newRun();
    readAndAnalyse(run.get(), problem);
    const json document = json::parse(textOf(veldor_json_text, run.get()));
    EXPECT_EQ(validator.violations(document), std::vector<std::string>{});
    veldor_summary summary;
    veldor_get_summary(run.get(), &summary);
    EXPECT_EQ(document["status"], summary.status);
    EXPECT_EQ(document["results"].is_null(), summary.stage != VELDOR_STAGE_ANALYSED);
    EXPECT_EQ(document["findings"].size(),
              static_cast<std::size_t>(veldor_get_findings(run.get(), nullptr, 0)));
  }
}

// The document lists the checks of the data as the records give them; a read that stopped has
// none. The layers of 1.25 and 22 ft give 2 and 41 sublayers (the slice rule: twice the whole
// feet, one more for a fraction of 0.5 or more), each dropping 0.25 ft: 1.25 - 2 x 0.5 and
// 20.75 - 41 x 0.5.
TEST(ResultsDocumentTest, ListsTheChecksOfTheData) {
  RunHandle run = newRun();
  ASSERT_EQ(
      readAndAnalyse(run.get(), std::string(VELDOR_TESTS_DIR) + "/html/problems/short_layers.dat"),
      0);
  const json document = json::parse(textOf(veldor_json_text, run.get()));
  EXPECT_EQ(document["format_version"], 2);
  std::vector<veldor_finding> records(4);
  ASSERT_EQ(veldor_get_findings(run.get(), records.data(), 4), 2);
  ASSERT_EQ(document["findings"].size(), 2u);
  for (int k = 0; k < 2; ++k) {
    const json& finding = document["findings"][k];
    EXPECT_EQ(finding, json({{"item", records[k].item},
                             {"field", records[k].field},
                             {"value", records[k].value},
                             {"message", records[k].message}}));
    EXPECT_EQ(finding["item"], k == 0 ? "layer 1" : "layer 2");
    EXPECT_EQ(finding["field"], "DEPTH TO BOTTOM");
    EXPECT_NE(finding["message"].get<std::string>().find("the last 0.25 ft of it is dropped"),
              std::string::npos);
  }

  RunHandle stopped = newRun();
  ASSERT_EQ(veldor_read_text(stopped.get(), "TITLE\n", 6), VELDOR_STATUS_UNREADABLE_INPUT);
  EXPECT_EQ(json::parse(textOf(veldor_json_text, stopped.get()))["findings"], json::array());
}

// The validator itself rejects what the schema forbids.
TEST(ResultsDocumentTest, TheValidatorRejectsAWrongDocument) {
  const SchemaValidator validator(json::parse(std::ifstream(VELDOR_RESULTS_SCHEMA)));
  RunHandle run = newRun();
  readAndAnalyse(run.get(), exampleProblem());
  json document = json::parse(textOf(veldor_json_text, run.get()));
  document["results"]["points"][0]["total_settlement"] = "2.28";
  document["units"]["length"] = "yd";
  document["extra"] = 1;
  document["problem"].erase("layers");
  EXPECT_EQ(validator.violations(document).size(), 4u);
}

// Every number is the float's shortest form, so that it reads back to the very float of the
// arrays; the example's total is the hand calculation's 2.2816 in.
TEST(ResultsDocumentTest, HoldsTheArraysExactly) {
  RunHandle run = newRun();
  ASSERT_EQ(readAndAnalyse(run.get(), apiProblem("si_eight_points.dat")), 0);
  const std::string text = textOf(veldor_json_text, run.get());
  const json document = json::parse(text);
  EXPECT_EQ(document["units"]["settlement"], "mm");
  std::vector<veldor_point> points(8);
  ASSERT_EQ(veldor_get_points(run.get(), points.data(), 8), 8);
  for (int p = 0; p < 8; ++p) {
    const json& result = document["results"]["points"][p];
    EXPECT_EQ(result["total_settlement"].get<float>(), points[p].total_settlement);
    EXPECT_NE(text.find("\"total_settlement\":" + shortest(points[p].total_settlement) + ","),
              std::string::npos);
    std::vector<veldor_point_sublayer> profile(13);
    ASSERT_EQ(veldor_get_point_profile(run.get(), p + 1, profile.data(), 13), 13);
    for (int s = 0; s < 13; ++s) {
      EXPECT_EQ(result["sublayer_settlement"][s].get<float>(), profile[s].settlement);
      EXPECT_EQ(result["average_stress_increase"][s].get<float>(),
                profile[s].average_stress_increase);
    }
  }
  std::vector<veldor_warning> warnings(64);
  const int count = veldor_get_warnings(run.get(), warnings.data(), 64);
  ASSERT_EQ(document["results"]["warnings"].size(), static_cast<std::size_t>(count));
  EXPECT_EQ(document["results"]["warnings"][0]["final_pressure"].get<float>(),
            warnings[0].final_pressure);

  RunHandle example = newRun();
  ASSERT_EQ(readAndAnalyse(example.get(), exampleProblem()), 0);
  const json exampleDocument = json::parse(textOf(veldor_json_text, example.get()));
  EXPECT_NEAR(exampleDocument["results"]["points"][0]["total_settlement"].get<double>(), 2.28162,
              5e-4);
  EXPECT_EQ(exampleDocument["problem"]["title"][0],
            "EXAMPLE 1 - SQUARE FOOTING ON A 10 FT LAYER OF SOFT CLAY");
}

// points.csv and profiles.csv: unit-labelled headers, one row per point and per point and
// sublayer, numbers in their shortest form.
TEST(ResultsDocumentTest, CsvTablesNameTheirUnits) {
  ScratchDirectory scratch;
  RunHandle run = newRun();
  ASSERT_EQ(readAndAnalyse(run.get(), exampleProblem()), 0);
  ASSERT_EQ(veldor_write_csv(run.get(), "."), VELDOR_STATUS_COMPLETED);
  veldor_point point;
  veldor_get_points(run.get(), &point, 1);
  const std::vector<std::string> points = linesOf(readFile("points.csv"));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0], "point_position,point_number,x_ft,y_ft,total_settlement_in");
  EXPECT_EQ(points[1], "1,1,0,0," + shortest(point.total_settlement));
  EXPECT_EQ(readFile("points.csv"), textOf(veldor_csv_text, run.get(), VELDOR_CSV_POINTS));

  const std::vector<std::string> profiles = linesOf(readFile("profiles.csv"));
  ASSERT_EQ(profiles.size(), 21u);
  EXPECT_EQ(profiles[0],
            "point_position,point_number,sublayer,centre_depth_ft,average_stress_increase_ksf,"
            "settlement_in");
  veldor_point_sublayer first;
  veldor_get_point_profile(run.get(), 1, &first, 1);
  EXPECT_EQ(profiles[1], "1,1,1,0.25," + shortest(first.average_stress_increase) + "," +
                             shortest(first.settlement));
  // Hand calculation of sublayer 1: D = 1.99962 ksf, settlement 0.18223 in.
  EXPECT_NEAR(first.average_stress_increase, 1.99962, 5e-5);
  EXPECT_NEAR(first.settlement, 0.18223, 5e-5);

  RunHandle si = newRun();
  readAndAnalyse(si.get(), apiProblem("si_eight_points.dat"));
  EXPECT_EQ(linesOf(textOf(veldor_csv_text, si.get(), VELDOR_CSV_PROFILES))[0],
            "point_position,point_number,sublayer,centre_depth_m,average_stress_increase_kpa,"
            "settlement_mm");
}

}  // namespace
