// Rigid footings on the input faces: the area's flag in the JSON document and the building
// calls, the checks that refuse a flag out of range and a rigid circle under the 2:1 spread,
// and the stress increases computed again whenever a problem has a rigid footing.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api_support.h"
#include "schema_validator.h"

namespace {

using namespace veldor::testing;

// One 10 m layer of a linear soil, a point under the centre, and the areas and any other keys
// of the problem given.
std::string document(const std::string& areas, const std::string& more = "") {
  return R"({"format": "veldor-problem", "version": 1, "title": ["RIGID", ""], "unit_system": "SI",
    "layers": [{"number": 1, "depth_to_bottom": 10, "unit_weight": 18, "curve": 1,
                "thickness_factor": 1}],
    "curves": [{"number": 1, "title": "LINEAR", "slope_percent": 0,
                "model": "constrained_modulus", "constrained_modulus": 10000}],
    "points": [{"number": 1, "x": 0, "y": 0, "start_layer": 1}],
    "areas": [)" +
         areas + "]" + more + "}";
}

std::string area(const char* id, const char* shape, const std::string& more = "") {
  return std::string(R"({"id": ")") + id + R"(", "shape": ")" + shape +
         R"(", "x": 0, "y": 0, "x_length": 2, "y_length": 2, "slope": 0, "loading": 100,
           "elevation": 0)" +
         more + "}";
}

RunHandle readDocument(const std::string& text) {
  RunHandle run = newRun();
  EXPECT_EQ(veldor_read_problem_json_text(run.get(), text.data(), text.size()), 0) << text;
  return run;
}

// The issues of veldor_validate that would stop the analysis (its findings left out).
std::vector<veldor_issue> stopsOf(veldor_run* run) {
  std::vector<veldor_issue> stops;
  for (int32_t i = 1, count = veldor_validate(run); i <= count; ++i) {
    veldor_issue issue{};
    issue.size = sizeof issue;
    EXPECT_EQ(veldor_get_issue(run, i, &issue), 0);
    if (issue.status != 0) stops.push_back(issue);
  }
  return stops;
}

// The rules: the flag is 0 or 1; every stress method takes a rigid rectangle, and the 2:1
// spread no rigid circle. A refused value stops the analysis with status 15 at area 1, field
// "rigid"; one flag out of range gives that one issue, not a second for the circle too.
TEST(RigidAreas, ChecksTakeTheFlagsAndShapesEachStressMethodSpreads) {
  struct Case {
    const char* shape;
    const char* method;
    double rigid;
    const char* refusal;  // part of the message; nullptr for a problem that analyses
  };
  const Case cases[] = {
      {"rectangle", "boussinesq", 1, nullptr},
      {"rectangle", "westergaard", 1, nullptr},
      {"rectangle", "two_to_one", 1, nullptr},
      {"circle", "boussinesq", 1, nullptr},
      {"circle", "westergaard", 1, nullptr},
      {"circle", "two_to_one", 0, nullptr},
      {"circle", "two_to_one", 1, "the 2:1 spread takes no rigid circle"},
      {"rectangle", "boussinesq", 2, "neither 0 nor 1"},
      {"circle", "two_to_one", -1, "neither 0 nor 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shape) + ", " + c.method + ", rigid " + std::to_string(c.rigid));
    RunHandle run = readDocument(
        document(area("F", c.shape), std::string(R"(, "stress_method": ")") + c.method + "\""));
    ASSERT_EQ(veldor_set_value(run.get(), VELDOR_AREA, 1, VELDOR_AREA_RIGID, c.rigid), 0);
    const std::vector<veldor_issue> stops = stopsOf(run.get());
    if (c.refusal == nullptr) {
      EXPECT_TRUE(stops.empty()) << stops[0].message;
      continue;
    }
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].status, VELDOR_STATUS_INPUT_OUT_OF_RANGE);
    EXPECT_EQ(stops[0].kind, VELDOR_AREA);
    EXPECT_STREQ(stops[0].item, "area 1");
    EXPECT_STREQ(stops[0].field, "rigid");
    EXPECT_NE(std::string(stops[0].message).find(c.refusal), std::string::npos) << stops[0].message;
    EXPECT_EQ(veldor_analyse(run.get()), VELDOR_STATUS_INPUT_OUT_OF_RANGE);
    veldor_error_info error{};
    EXPECT_EQ(veldor_error(run.get(), &error), VELDOR_STATUS_INPUT_OUT_OF_RANGE);
    EXPECT_STREQ(error.record_name, "AREA");
    EXPECT_EQ(error.record_number, 1);
    EXPECT_STREQ(error.field_name, "rigid");
  }
}

// 24 rigid footings are solved together; a 25th is refused, by its own number.
TEST(RigidAreas, TwentyFourRigidFootingsAtMost) {
  std::string areas;
  for (int i = 1; i <= 25; ++i) {
    if (i > 1) areas += ", ";
    areas += area("F", "rectangle", R"(, "rigid": true)");
  }
  RunHandle run = readDocument(document(areas));
  const std::vector<veldor_issue> stops = stopsOf(run.get());
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_STREQ(stops[0].item, "area 25");
  EXPECT_STREQ(stops[0].field, "rigid");
  EXPECT_NE(std::string(stops[0].message).find("beyond the 24"), std::string::npos);
}

// "rigid": true reads as 1, false or left out as 0; the writer writes the key after the
// elevation of a rigid area alone, its document follows the schema and reads back to the same
// text. A document with "rigid": false written again is the one without the key.
TEST(RigidAreas, TheDocumentCarriesTheFlagAndWritesItOnlyWhenTrue) {
  const std::string given =
      document(area("A", "rectangle") + ", " + area("B", "circle", R"(, "rigid": true)") + ", " +
               area("C", "rectangle", R"(, "rigid": false)"));
  RunHandle run = readDocument(given);
  const double expected[] = {0, 1, 0};
  for (int32_t i = 1; i <= 3; ++i) {
    double rigid = -1;
    ASSERT_EQ(veldor_get_value(run.get(), VELDOR_AREA, i, VELDOR_AREA_RIGID, &rigid), 0);
    EXPECT_EQ(rigid, expected[i - 1]) << "area " << i;
  }

  const std::string written = textOf(veldor_problem_json_text, run.get());
  const auto parsed = nlohmann::json::parse(written);
  EXPECT_EQ(parsed["areas"][1]["rigid"], true);
  EXPECT_FALSE(parsed["areas"][0].contains("rigid"));
  EXPECT_FALSE(parsed["areas"][2].contains("rigid"));
  EXPECT_NE(written.find(R"("elevation": 0, "rigid": true})"), std::string::npos) << written;
  const SchemaValidator validator(nlohmann::json::parse(std::ifstream(VELDOR_PROBLEM_SCHEMA)));
  EXPECT_EQ(validator.violations(parsed), std::vector<std::string>{});
  RunHandle again = readDocument(written);
  EXPECT_EQ(textOf(veldor_problem_json_text, again.get()), written);

  const std::string flexible = document(area("C", "rectangle", R"(, "rigid": false)"));
  const std::string plain = document(area("C", "rectangle"));
  EXPECT_EQ(textOf(veldor_problem_json_text, readDocument(flexible).get()),
            textOf(veldor_problem_json_text, readDocument(plain).get()));
}

// The building calls: a new area is flexible; the flag is an integer field, set and read as
// 0 or 1, refusing a fraction as every integer field does.
TEST(RigidAreas, TheBuildingCallsSetAndReadTheFlag) {
  RunHandle run = newRun();
  ASSERT_EQ(veldor_new_problem(run.get(), VELDOR_UNITS_US), 0);
  ASSERT_EQ(veldor_add(run.get(), VELDOR_AREA, nullptr), 0);
  double rigid = -1;
  ASSERT_EQ(veldor_get_value(run.get(), VELDOR_AREA, 1, VELDOR_AREA_RIGID, &rigid), 0);
  EXPECT_EQ(rigid, 0.0);
  ASSERT_EQ(veldor_set_value(run.get(), VELDOR_AREA, 1, VELDOR_AREA_RIGID, 1), 0);
  ASSERT_EQ(veldor_get_value(run.get(), VELDOR_AREA, 1, VELDOR_AREA_RIGID, &rigid), 0);
  EXPECT_EQ(rigid, 1.0);
  EXPECT_EQ(veldor_set_value(run.get(), VELDOR_AREA, 1, VELDOR_AREA_RIGID, 0.5),
            VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_set_text(run.get(), VELDOR_AREA, 1, VELDOR_AREA_RIGID, "1"),
            VELDOR_STATUS_INVALID_ARGUMENT);
  ASSERT_EQ(veldor_get_value(run.get(), VELDOR_AREA, 1, VELDOR_AREA_RIGID, &rigid), 0);
  EXPECT_EQ(rigid, 1.0);
}

// Whether an analysis computed the stress increases: the progress of the stress step reaches
// the host only when it runs.
int32_t countCall(void* user, int32_t, int32_t) {
  ++*static_cast<int*>(user);
  return 0;  // go on
}

bool stressComputed(veldor_run* run) {
  int calls = 0;
  veldor_set_progress(run, countCall, &calls);
  EXPECT_EQ(veldor_analyse(run), VELDOR_STATUS_COMPLETED);
  veldor_set_progress(run, nullptr, nullptr);
  return calls > 0;
}

void stiffenSoil(veldor_run* run) {
  ASSERT_EQ(veldor_set_value(run, VELDOR_CURVE, 1, VELDOR_CURVE_CONSTRAINED_MODULUS, 20000), 0);
}

// A soil change keeps the stress increases of a problem of flexible areas, but not of one with
// a rigid footing, whose contact pressures follow the soil; flexible again, it keeps them.
TEST(RigidAreas, ASoilChangeComputesTheStressAgainUnderARigidFooting) {
  RunHandle flexible = readDocument(document(area("F", "rectangle")));
  ASSERT_TRUE(stressComputed(flexible.get()));
  stiffenSoil(flexible.get());
  EXPECT_FALSE(stressComputed(flexible.get())) << "the control: a soil change keeps the stress";

  RunHandle rigid = readDocument(
      document(area("F", "rectangle") + ", " + area("R", "rectangle", R"(, "rigid": true)")));
  ASSERT_TRUE(stressComputed(rigid.get()));
  stiffenSoil(rigid.get());
  EXPECT_TRUE(stressComputed(rigid.get()));

  ASSERT_EQ(veldor_set_value(rigid.get(), VELDOR_AREA, 2, VELDOR_AREA_RIGID, 0), 0);
  EXPECT_TRUE(stressComputed(rigid.get())) << "the footing's pressures are uniform again";
  stiffenSoil(rigid.get());
  EXPECT_FALSE(stressComputed(rigid.get()));
}

}  // namespace
