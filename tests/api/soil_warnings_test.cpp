#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api_support.h"
#include "clay_problem.h"
#include "schema_validator.h"

namespace {

using namespace veldor::testing;
using json = nlohmann::json;

// The clay problem (clay_problem.h) under 100 kPa. In place, at the sublayer centres 0.25 and
// 0.75 m: s'v0 = 8.19 z = 2.0475 and 6.1425 kPa. With its own level 5 m above the ground the
// pore pressure is 9.81 (z + 5) = 51.5025 and 56.4075 kPa, against total stresses of 18 z = 4.5
// and 13.5: s'v0 = -47.0025 and -42.9075 kPa.
const std::string kArtesian = R"(, "own_piezometric_level": true, "piezometric_depth": -5)";

std::string indicesWith(const std::string& preconsolidation) {
  return kClayIndices + ", " + preconsolidation;
}

struct Case {
  const char* name;
  std::string soilModel;
  std::string layerExtra;
  std::vector<veldor_warning> warnings;  // point, sublayer, curve, kind, s'v0, limit
  std::vector<int32_t> branches;
};

// s'p = 4 lies between the two s'v0: sublayer 1 crosses it (to 102.0475), sublayer 2 is taken
// as normally consolidated and warns. s'p = 10 and an OCR of 1 leave nothing to warn of. The
// linear models and a tabulated curve have a value without effective stress: the run goes on
// and warns at both sublayers.
std::vector<Case> cases() {
  const std::string modulus =
      R"("slope_percent": 0, "model": "constrained_modulus", "constrained_modulus": 5000)";
  const std::string compressibility = R"("slope_percent": 0, "model": "volume_compressibility",)"
                                      R"( "volume_compressibility": 0.0002)";
  const std::string tabulated = R"("pairs": [{"strain_percent": 1, "pressure": 10},)"
                                R"( {"strain_percent": 3, "pressure": 1000}])";
  const std::vector<veldor_warning> artesian = {
      {1, 1, 1, VELDOR_WARNING_NO_EFFECTIVE_STRESS, -47.0025f, 0.0f},
      {1, 2, 1, VELDOR_WARNING_NO_EFFECTIVE_STRESS, -42.9075f, 0.0f}};
  return {
      {"s'p given below s'v0 of sublayer 2",
       indicesWith(R"("preconsolidation": "pressure", "preconsolidation_pressure": 4)"),
       "",
       {{1, 2, 1, VELDOR_WARNING_PRECONSOLIDATION_BELOW_OVERBURDEN, 6.1425f, 4.0f}},
       {VELDOR_BRANCH_CROSSING, VELDOR_BRANCH_NORMALLY_CONSOLIDATED}},
      {"s'p given above both",
       indicesWith(R"("preconsolidation": "pressure", "preconsolidation_pressure": 10)"),
       "",
       {},
       {VELDOR_BRANCH_CROSSING, VELDOR_BRANCH_CROSSING}},
      {"an OCR of 1",
       indicesWith(
           R"("preconsolidation": "overconsolidation_ratio", "overconsolidation_ratio": 1)"),
       "",
       {},
       {VELDOR_BRANCH_NORMALLY_CONSOLIDATED, VELDOR_BRANCH_NORMALLY_CONSOLIDATED}},
      {"M, artesian", modulus, kArtesian, artesian, {VELDOR_BRANCH_MODULUS, VELDOR_BRANCH_MODULUS}},
      {"mv, artesian",
       compressibility,
       kArtesian,
       artesian,
       {VELDOR_BRANCH_MODULUS, VELDOR_BRANCH_MODULUS}},
      {"tabulated curve, artesian",
       tabulated,
       kArtesian,
       artesian,
       {VELDOR_BRANCH_CURVE, VELDOR_BRANCH_CURVE}},
  };
}

RunHandle analysed(const Case& c) {
  RunHandle run = newRun();
  const std::string text = clayProblem(100.0, c.soilModel, c.layerExtra);
  EXPECT_EQ(veldor_read_problem_json_text(run.get(), text.data(), text.size()), 0);
  EXPECT_EQ(veldor_analyse(run.get()), 0);
  return run;
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The library keeps each warning as a record, the report and the message file show one block
// each, and the sublayers take the branch the warning names.
TEST(SoilWarnings, AreRecordsOfTheRunWithABlockInTheReportAndMessages) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    RunHandle run = analysed(c);
    std::vector<veldor_warning> warnings(8);
    warnings.resize(static_cast<std::size_t>(veldor_get_warnings(run.get(), warnings.data(), 8)));
    ASSERT_EQ(warnings.size(), c.warnings.size());
    for (std::size_t k = 0; k < warnings.size(); ++k) {
      EXPECT_EQ(warnings[k].point, c.warnings[k].point);
      EXPECT_EQ(warnings[k].sublayer, c.warnings[k].sublayer);
      EXPECT_EQ(warnings[k].curve_index, c.warnings[k].curve_index);
      EXPECT_EQ(warnings[k].kind, c.warnings[k].kind);
      EXPECT_FLOAT_EQ(warnings[k].final_pressure, c.warnings[k].final_pressure);
      EXPECT_EQ(warnings[k].limit, c.warnings[k].limit);
    }
    veldor_summary summary{};
    veldor_get_summary(run.get(), &summary);
    EXPECT_EQ(summary.warnings, static_cast<int32_t>(c.warnings.size()));
    const std::string messages = textOf(veldor_messages_text, run.get());
    EXPECT_EQ(count(messages, "*********** WARNING"), static_cast<int>(c.warnings.size()));
    EXPECT_EQ(count(textOf(veldor_report_text, run.get(), nullptr), "*********** WARNING"),
              static_cast<int>(c.warnings.size()));

    std::vector<veldor_sublayer_state> states(2);
    ASSERT_EQ(veldor_get_sublayer_states(run.get(), 1, states.data(), 2, sizeof states[0]), 2);
    EXPECT_EQ(states[0].branch, c.branches[0]);
    EXPECT_EQ(states[1].branch, c.branches[1]);
  }
  // A model that needs a logarithm still stops without effective stress.
  RunHandle stopped = newRun();
  const std::string text = clayProblem(100.0, kClayIndices, kArtesian);
  ASSERT_EQ(veldor_read_problem_json_text(stopped.get(), text.data(), text.size()), 0);
  EXPECT_EQ(veldor_analyse(stopped.get()), VELDOR_STATUS_INPUT_OUT_OF_RANGE);
  EXPECT_EQ(veldor_get_warnings(stopped.get(), nullptr, 0), 0);
}

// The constrained modulus settles without effective stress as with it: 100/5000 x 0.5 m x
// 1000 mm/m = 10 mm a sublayer.
TEST(SoilWarnings, LeaveTheLinearSettlementAsTheModelGivesIt) {
  RunHandle run = analysed(cases()[3]);
  std::vector<veldor_sublayer_state> states(2);
  ASSERT_EQ(veldor_get_sublayer_states(run.get(), 1, states.data(), 2, sizeof states[0]), 2);
  for (const veldor_sublayer_state& state : states) EXPECT_NEAR(state.settlement, 10.0, 1e-5);
}

// The results document names each kind, carries the same pressures and follows the schema.
TEST(SoilWarnings, AreNamedInTheResultsDocument) {
  const SchemaValidator validator(json::parse(std::ifstream(VELDOR_RESULTS_SCHEMA)));
  const std::vector<Case> all = cases();
  struct Expected {
    std::size_t problem;
    std::vector<std::string> kinds;
  };
  const Expected expected[] = {
      {0, {"preconsolidation_below_overburden"}},
      {1, {}},
      {3, {"no_effective_stress", "no_effective_stress"}},
  };
  for (const Expected& e : expected) {
    const Case& c = all[e.problem];
    SCOPED_TRACE(c.name);
    RunHandle run = analysed(c);
    const json document = json::parse(textOf(veldor_json_text, run.get()));
    EXPECT_EQ(validator.violations(document), std::vector<std::string>{});
    const json& warnings = document["results"]["warnings"];
    ASSERT_EQ(warnings.size(), e.kinds.size());
    for (std::size_t k = 0; k < e.kinds.size(); ++k) {
      EXPECT_EQ(warnings[k]["kind"], e.kinds[k]);
      EXPECT_EQ(warnings[k]["sublayer"], c.warnings[k].sublayer);
      EXPECT_FLOAT_EQ(warnings[k]["final_pressure"].get<float>(), c.warnings[k].final_pressure);
      EXPECT_EQ(warnings[k]["limit"].get<float>(), c.warnings[k].limit);
    }
  }
}

// The HTML page lists the soil warnings in a table of their own, leaves the curve-range table
// empty and marks no sublayer of the profile as outside its curve.
TEST(SoilWarnings, HaveATableOfTheirOwnOnTheHtmlPage) {
  RunHandle run = analysed(cases()[0]);
  const std::string page = textOf(veldor_html_text, run.get(), nullptr);
  const std::size_t start = page.find("class=\"soil-warnings-table\"");
  ASSERT_NE(start, std::string::npos);
  const std::string table = page.substr(start, page.find("</table>", start) - start);
  EXPECT_EQ(count(table, "<tr><td>"), 1);
  EXPECT_NE(table.find("<td>7</td><td>2</td>"), std::string::npos) << table;  // point number 7
  EXPECT_NE(table.find("<td>6.1425</td><td>4.0000</td>"), std::string::npos) << table;
  EXPECT_NE(page.find("None: every final pressure lies within"), std::string::npos);
  EXPECT_EQ(page.find("class=\"range-marker\""), std::string::npos);
}

}  // namespace
