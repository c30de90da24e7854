// The writable interface: a problem built record by record analyses exactly as the same
// problem read from text, a change analyses exactly as a fresh problem with the changed value,
// and bad calls and bad values are refused or listed with their place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "api/api_support.h"
#include "api/rebuilt_problem.h"

namespace {

using veldor::testing::allProblems;
using veldor::testing::exampleProblem;
using veldor::testing::expectSameFiles;
using veldor::testing::newRun;
using veldor::testing::rebuilt;
using veldor::testing::RunHandle;
using veldor::testing::textOf;

// A negative count in the text reads as no record, and the report echoes the count as read;
// a built problem has only its records.
bool declaresNegativeCount(const veldor_run* run) {
  const std::string report =
      textOf(veldor_report_text, run, static_cast<const veldor_report_options*>(nullptr));
  return report.find("=   -") != std::string::npos || report.find("= -") != std::string::npos;
}

// The independent computation here is the classic reader: every problem of the tests and
// examples that reads without a stop, built again through the interface, gives the same
// report, plot file and message file, byte for byte, also when its analysis stops.
TEST(ProblemBuilding, EveryProblemBuiltAgainAnalysesAsItsText) {
  int compared = 0;
  for (const auto& path : allProblems()) {
    RunHandle read = newRun();
    if (veldor_read_file(read.get(), path.string().c_str()) != VELDOR_STATUS_COMPLETED) continue;
    RunHandle built = rebuilt(read.get());
    const int32_t readStatus = veldor_analyse(read.get());
    EXPECT_EQ(veldor_analyse(built.get()), readStatus) << path;
    if (declaresNegativeCount(read.get())) continue;
    expectSameFiles(read.get(), built.get(), path.string());
    ++compared;
  }
  EXPECT_GT(compared, 20);
}

// The example's footing raised from 2.0 to 3.0 ksf, built and changed through the interface,
// settles as the text with 3.0 ksf does (2.282 in at 2.0 ksf is the example's documented
// value; the 3.0 ksf value is the classic reader's).
TEST(ProblemBuilding, APressureChangeAnalysesAsTheChangedText) {
  RunHandle run = newRun();
  ASSERT_EQ(veldor_read_file(run.get(), exampleProblem().string().c_str()), 0);
  RunHandle built = rebuilt(run.get());
  ASSERT_EQ(veldor_analyse(built.get()), 0);
  veldor_point point{};
  veldor_get_points(built.get(), &point, 1);
  EXPECT_NEAR(point.total_settlement, 2.282f, 0.0005f);

  ASSERT_EQ(veldor_set_value(built.get(), VELDOR_AREA, 1, VELDOR_AREA_LOADING, 3.0), 0);
  ASSERT_EQ(veldor_analyse(built.get()), 0);

  std::ifstream in(exampleProblem());
  std::stringstream text;
  text << in.rdbuf();
  std::string changed = text.str();
  const std::string area = "1 0.0 0.0 10.0 10.0 0.0 2.0 0.0";
  changed.replace(changed.find(area), area.size(), "1 0.0 0.0 10.0 10.0 0.0 3.0 0.0");
  RunHandle expected = newRun();
  ASSERT_EQ(veldor_read_text(expected.get(), changed.data(), changed.size()), 0);
  ASSERT_EQ(veldor_analyse(expected.get()), 0);
  expectSameFiles(expected.get(), built.get(), "3.0 ksf");
}

// Beyond the classic text's 250 points and 30 layers: 320 points on a line across one footing
// over 40 layers give, point by point, what two problems of 160 points each give.
TEST(ProblemBuilding, AProblemIsBoundByMemoryAloneNotByTheTextsCapacities) {
  const auto build = [](int32_t firstPoint, int32_t points) {
    RunHandle run = newRun();
    veldor_new_problem(run.get(), VELDOR_UNITS_US);
    int32_t index = 0;
    veldor_add(run.get(), VELDOR_CURVE, &index);
    veldor_set_value(run.get(), VELDOR_CURVE, 1, VELDOR_CURVE_SLOPE_PERCENT, 10.0);
    for (int32_t j = 1; j <= 40; ++j) {
      veldor_add(run.get(), VELDOR_LAYER, &index);
      veldor_set_value(run.get(), VELDOR_LAYER, j, VELDOR_LAYER_DEPTH_TO_BOTTOM, 1.5 * j);
      veldor_set_value(run.get(), VELDOR_LAYER, j, VELDOR_LAYER_UNIT_WEIGHT, 100.0 + j);
    }
    for (int32_t p = 1; p <= points; ++p) {
      veldor_add(run.get(), VELDOR_POINT, &index);
      veldor_set_value(run.get(), VELDOR_POINT, p, VELDOR_POINT_X, 0.25 * (firstPoint + p));
    }
    veldor_add(run.get(), VELDOR_AREA, &index);
    veldor_set_value(run.get(), VELDOR_AREA, 1, VELDOR_AREA_X_LENGTH, 20.0);
    veldor_set_value(run.get(), VELDOR_AREA, 1, VELDOR_AREA_Y_LENGTH, 10.0);
    veldor_set_value(run.get(), VELDOR_AREA, 1, VELDOR_AREA_LOADING, 2.5);
    EXPECT_EQ(veldor_analyse(run.get()), 0);
    std::vector<veldor_point> totals(static_cast<size_t>(points));
    EXPECT_EQ(veldor_get_points(run.get(), totals.data(), points), points);
    return totals;
  };
  const auto all = build(0, 320);
  const auto first = build(0, 160);
  const auto second = build(160, 160);
  ASSERT_EQ(all.size(), 320u);
  for (size_t p = 0; p < 160; ++p) {
    EXPECT_EQ(all[p].total_settlement, first[p].total_settlement) << p;
    EXPECT_EQ(all[160 + p].total_settlement, second[p].total_settlement) << p;
  }
  EXPECT_GT(all[80].total_settlement, 0.0f);  // under the footing (x = 20.25 ft... 0 to 10)
}

TEST(ProblemBuilding, BadCallsAreRefusedWithoutChangingTheProblem) {
  RunHandle run = newRun();
  ASSERT_EQ(veldor_new_problem(run.get(), VELDOR_UNITS_SI), 0);
  int32_t index = 0;
  ASSERT_EQ(veldor_add(run.get(), VELDOR_LAYER, &index), 0);
  struct Case {
    const char* what;
    int32_t kind, index, field;
    double value;
  };
  const Case cases[] = {
      {"no such kind", 9, 1, 1, 1.0},
      {"the problem has index 0 only", VELDOR_PROBLEM, 1, VELDOR_UNIT_SYSTEM, 1.0},
      {"no second layer", VELDOR_LAYER, 2, VELDOR_LAYER_DEPTH_TO_BOTTOM, 1.0},
      {"index 0 of a list", VELDOR_LAYER, 0, VELDOR_LAYER_DEPTH_TO_BOTTOM, 1.0},
      {"no such field", VELDOR_LAYER, 1, 9, 1.0},
      {"no problem field 10", VELDOR_PROBLEM, 0, 10, 1.0},
      {"a fraction for a whole number", VELDOR_LAYER, 1, VELDOR_LAYER_CURVE, 1.5},
      {"a whole number beyond 32 bits", VELDOR_LAYER, 1, VELDOR_LAYER_CURVE, 4294967296.0},
      {"not a number for a whole number", VELDOR_LAYER, 1, VELDOR_LAYER_CURVE, std::nan("")},
      {"a number for a text", VELDOR_AREA, 1, VELDOR_AREA_ID, 1.0},
      {"not a number", VELDOR_LAYER, 1, VELDOR_LAYER_UNIT_WEIGHT, std::nan("")},
      {"an infinite depth", VELDOR_LAYER, 1, VELDOR_LAYER_DEPTH_TO_BOTTOM, HUGE_VAL},
      {"beyond the largest float (3.4e38)", VELDOR_LAYER, 1, VELDOR_LAYER_UNIT_WEIGHT, 1e39},
      {"not a number for a double", VELDOR_LAYER, 1, VELDOR_LAYER_SATURATED_UNIT_WEIGHT,
       std::nan("")},
      {"an infinite water table depth", VELDOR_PROBLEM, 0, VELDOR_WATER_TABLE_DEPTH, -HUGE_VAL},
      {"a fraction for a soil model", VELDOR_CURVE, 1, VELDOR_CURVE_MODEL, 2.5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(veldor_set_value(run.get(), c.kind, c.index, c.field, c.value),
              VELDOR_STATUS_INVALID_ARGUMENT)
        << c.what;
  double value = -1.0;
  EXPECT_EQ(veldor_get_value(run.get(), VELDOR_LAYER, 1, VELDOR_LAYER_CURVE, &value), 0);
  EXPECT_EQ(value, 1.0);  // the default, untouched
  EXPECT_EQ(veldor_set_text(run.get(), VELDOR_LAYER, 1, VELDOR_LAYER_CURVE, "1"),
            VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_new_problem(run.get(), 3), VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_add(run.get(), VELDOR_PROBLEM, &index), VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_remove(run.get(), VELDOR_LAYER, 2), VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_set_curve_pairs(run.get(), 1, nullptr, nullptr, 0),
            VELDOR_STATUS_INVALID_ARGUMENT);  // no curve yet
  EXPECT_EQ(veldor_set_value(nullptr, VELDOR_LAYER, 1, 1, 1.0), VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_count(run.get(), VELDOR_LAYER), 1);
  EXPECT_EQ(veldor_remove(run.get(), VELDOR_LAYER, 1), 0);
  EXPECT_EQ(veldor_count(run.get(), VELDOR_LAYER), 0);
}

// The soil model and groundwater values are held as the doubles given: each reads back with
// every digit (0.1 as 0.1, not as the float 0.100000001490116), 1e300 beyond every float
// is kept, and the whole numbers (flags, model, form) take their macros. A new curve starts
// as the curve itself, normally consolidated with an overconsolidation ratio of 1, and a new
// problem without groundwater (the defaults the problem model gives).
TEST(ProblemBuilding, SoilAndWaterValuesKeepEveryDigit) {
  RunHandle run = newRun();
  ASSERT_EQ(veldor_new_problem(run.get(), VELDOR_UNITS_SI), 0);
  ASSERT_EQ(veldor_add(run.get(), VELDOR_LAYER, nullptr), 0);
  ASSERT_EQ(veldor_add(run.get(), VELDOR_CURVE, nullptr), 0);
  struct Default {
    int32_t kind, index, field;
    double value;
  };
  const Default defaults[] = {
      {VELDOR_PROBLEM, 0, VELDOR_GROUNDWATER, 0.0},
      {VELDOR_PROBLEM, 0, VELDOR_WATER_UNIT_WEIGHT, 0.0},
      {VELDOR_LAYER, 1, VELDOR_LAYER_OWN_PIEZOMETRIC_LEVEL, 0.0},
      {VELDOR_CURVE, 1, VELDOR_CURVE_MODEL, VELDOR_SOIL_CURVE},
      {VELDOR_CURVE, 1, VELDOR_CURVE_PRECONSOLIDATION, VELDOR_NORMALLY_CONSOLIDATED},
      {VELDOR_CURVE, 1, VELDOR_CURVE_OVERCONSOLIDATION_RATIO, 1.0},
  };
  for (const Default& d : defaults) {
    double value = -1.0;
    EXPECT_EQ(veldor_get_value(run.get(), d.kind, d.index, d.field, &value), 0) << d.field;
    EXPECT_EQ(value, d.value) << d.kind << " " << d.field;
  }

  // Field by field a value of its own, so that a field held in another's place shows.
  struct Set {
    int32_t kind, index, field;
    double value;
  };
  std::vector<Set> sets = {
      {VELDOR_PROBLEM, 0, VELDOR_GROUNDWATER, 1.0},
      {VELDOR_PROBLEM, 0, VELDOR_WATER_TABLE_DEPTH, 0.1},
      {VELDOR_PROBLEM, 0, VELDOR_WATER_UNIT_WEIGHT, 9.80665},
      {VELDOR_LAYER, 1, VELDOR_LAYER_SATURATED_UNIT_WEIGHT, 20.1},
      {VELDOR_LAYER, 1, VELDOR_LAYER_OWN_PIEZOMETRIC_LEVEL, 1.0},
      {VELDOR_LAYER, 1, VELDOR_LAYER_PIEZOMETRIC_DEPTH, -1e300},
      {VELDOR_CURVE, 1, VELDOR_CURVE_MODEL, VELDOR_SOIL_ELASTIC_MODULUS},
      {VELDOR_CURVE, 1, VELDOR_CURVE_PRECONSOLIDATION, VELDOR_PREOVERBURDEN_PRESSURE},
  };
  for (int32_t field = VELDOR_CURVE_COMPRESSION_INDEX; field <= VELDOR_CURVE_POISSON_RATIO; ++field)
    if (field != VELDOR_CURVE_PRECONSOLIDATION)
      sets.push_back({VELDOR_CURVE, 1, field, 0.1 * field});
  for (const Set& set : sets)
    EXPECT_EQ(veldor_set_value(run.get(), set.kind, set.index, set.field, set.value), 0)
        << set.kind << " " << set.field;
  for (const Set& set : sets) {
    double value = 0.0;
    EXPECT_EQ(veldor_get_value(run.get(), set.kind, set.index, set.field, &value), 0);
    EXPECT_EQ(value, set.value) << set.kind << " " << set.field;
  }
  double depth = 0.0;
  veldor_get_value(run.get(), VELDOR_PROBLEM, 0, VELDOR_WATER_TABLE_DEPTH, &depth);
  EXPECT_NE(depth, static_cast<double>(0.1f));
  // The titles keep their codes 3 and 4 as texts; groundwater is no text.
  EXPECT_EQ(veldor_set_text(run.get(), VELDOR_PROBLEM, 0, VELDOR_TITLE_1, "WATER"), 0);
  EXPECT_EQ(textOf(veldor_get_text, run.get(), VELDOR_PROBLEM, 0, VELDOR_TITLE_1), "WATER");
  EXPECT_EQ(veldor_set_text(run.get(), VELDOR_PROBLEM, 0, VELDOR_GROUNDWATER, "1"),
            VELDOR_STATUS_INVALID_ARGUMENT);
}

std::vector<veldor_issue> issuesOf(veldor_run* run) {
  const int32_t count = veldor_validate(run);
  std::vector<veldor_issue> issues(static_cast<size_t>(count > 0 ? count : 0));
  for (int32_t i = 1; i <= count; ++i) {
    veldor_issue& issue = issues[static_cast<size_t>(i - 1)];
    issue.size = sizeof issue;
    EXPECT_EQ(veldor_get_issue(run, i, &issue), 0);
  }
  return issues;
}

// Each bad value of the example, alone, is listed by validation with its place and the
// status the analysis stops with; the analysis then stops with that status and place.
TEST(ProblemBuilding, ValidationListsEveryStopWithItsPlace) {
  struct Case {
    const char* what;
    void (*spoil)(veldor_run*);
    int32_t status;
    const char* item;
    const char* field;
  };
  const Case cases[] = {
      {"curve 2 of 1",
       [](veldor_run* r) { veldor_set_value(r, VELDOR_LAYER, 1, VELDOR_LAYER_CURVE, 2); }, 15,
       "layer 1", "curve"},
      {"unit system 3",
       [](veldor_run* r) { veldor_set_value(r, VELDOR_PROBLEM, 0, VELDOR_UNIT_SYSTEM, 3); }, 15,
       "problem", "unit_system"},
      {"a negative pressure",
       [](veldor_run* r) {
         const double f[] = {1.0, 2.0}, p[] = {-1.0, 2.0};
         veldor_set_curve_pairs(r, 1, f, p, 2);
       },
       15, "curve 1", "pairs/1/pressure"},
      {"one pair",
       [](veldor_run* r) {
         const double f[] = {1.0}, p[] = {1.0};
         veldor_set_curve_pairs(r, 1, f, p, 1);
       },
       15, "curve 1", "pairs"},
      {"a zero pressure",
       [](veldor_run* r) {
         const double f[] = {1.0, 2.0}, p[] = {0.0, 2.0};
         veldor_set_curve_pairs(r, 1, f, p, 2);
       },
       13, "curve 1", "pairs/1/pressure"},
      {"shape 3", [](veldor_run* r) { veldor_set_value(r, VELDOR_AREA, 1, VELDOR_AREA_SHAPE, 3); },
       12, "area 1", "shape"},
      {"loaded at 4 ft, no layer boundary",
       [](veldor_run* r) { veldor_set_value(r, VELDOR_AREA, 1, VELDOR_AREA_ELEVATION, 4.0); }, 12,
       "area 1", "elevation"},
      {"an identifier of 5 characters",
       [](veldor_run* r) { veldor_set_text(r, VELDOR_AREA, 1, VELDOR_AREA_ID, "F1234"); }, 15,
       "area 1", "id"},
      {"a pile with load-depth mode 4",
       [](veldor_run* r) {
         veldor_add(r, VELDOR_PILE, nullptr);
         veldor_set_value(r, VELDOR_PROBLEM, 0, VELDOR_PILE_LOAD_DEPTH_MODE, 4);
       },
       15, "problem", "pile_load_depth_mode"},
  };
  for (const Case& c : cases) {
    RunHandle run = newRun();
    ASSERT_EQ(veldor_read_file(run.get(), exampleProblem().string().c_str()), 0);
    EXPECT_EQ(veldor_validate(run.get()), 0) << "the example itself";
    c.spoil(run.get());
    const auto issues = issuesOf(run.get());
    ASSERT_EQ(issues.size(), 1u) << c.what;
    EXPECT_EQ(issues[0].status, c.status) << c.what;
    EXPECT_STREQ(issues[0].item, c.item) << c.what;
    EXPECT_STREQ(issues[0].field, c.field) << c.what;
    EXPECT_NE(std::strlen(issues[0].message), 0u) << c.what;
    EXPECT_EQ(veldor_analyse(run.get()), c.status) << c.what;
    veldor_error_info error{};
    EXPECT_EQ(veldor_error(run.get(), &error), c.status) << c.what;
    if (c.status == 15) {
      EXPECT_STREQ(error.field_name, c.field) << c.what;
    }
  }
}

// A finding of the checks of the data (a layer of 10.3 ft drops its last 0.3 ft) is listed
// with status 0, and the problem still analyses.
TEST(ProblemBuilding, ValidationListsFindingsOfAProblemThatAnalyses) {
  RunHandle run = newRun();
  ASSERT_EQ(veldor_read_file(run.get(), exampleProblem().string().c_str()), 0);
  ASSERT_EQ(veldor_set_value(run.get(), VELDOR_LAYER, 1, VELDOR_LAYER_DEPTH_TO_BOTTOM, 10.3), 0);
  const auto issues = issuesOf(run.get());
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].status, 0);
  EXPECT_STREQ(issues[0].item, "layer 1");
  EXPECT_EQ(veldor_analyse(run.get()), 0);
}

// A host compiled against a smaller veldor_issue gets only what its size holds.
TEST(ProblemBuilding, AnIssueFillsOnlyTheSizeTheHostGives) {
  RunHandle run = newRun();
  ASSERT_EQ(veldor_new_problem(run.get(), VELDOR_UNITS_US), 0);
  ASSERT_EQ(veldor_set_value(run.get(), VELDOR_PROBLEM, 0, VELDOR_UNIT_SYSTEM, 5), 0);
  ASSERT_EQ(veldor_validate(run.get()), 1);
  unsigned char bytes[sizeof(veldor_issue)];
  std::memset(bytes, 0xAB, sizeof bytes);
  const uint32_t smallSize = 8;  // size and status only
  std::memcpy(bytes, &smallSize, sizeof smallSize);
  ASSERT_EQ(veldor_get_issue(run.get(), 1, reinterpret_cast<veldor_issue*>(bytes)), 0);
  veldor_issue got;
  std::memcpy(&got, bytes, sizeof got);
  EXPECT_EQ(got.size, 8u);
  EXPECT_EQ(got.status, 15);
  EXPECT_EQ(bytes[8], 0xAB);  // kind untouched
  veldor_issue none{};
  EXPECT_EQ(veldor_get_issue(run.get(), 1, &none), VELDOR_STATUS_INVALID_ARGUMENT);  // size 0
}

}  // namespace

namespace {

// A layer 6e8 ft thick needs 1.2e9 sublayers of 0.5 ft (hand count: twice the thickness),
// more than a 32-bit count of depth points (two per sublayer and one more) can number: the
// analysis stops with 15 and says so, before it asks for any memory.
TEST(ProblemBuilding, AProfileBeyondWhatCountsCanNumberStopsWithAClearStatus) {
  RunHandle run = newRun();
  ASSERT_EQ(veldor_read_file(run.get(), exampleProblem().string().c_str()), 0);
  ASSERT_EQ(veldor_set_value(run.get(), VELDOR_LAYER, 1, VELDOR_LAYER_DEPTH_TO_BOTTOM, 6e8), 0);
  EXPECT_EQ(veldor_analyse(run.get()), VELDOR_STATUS_INPUT_OUT_OF_RANGE);
  veldor_error_info error{};
  veldor_error(run.get(), &error);
  EXPECT_NE(std::string(error.message).find("THE PROFILE NEEDS MORE THAN 1073741823 SUBLAYERS"),
            std::string::npos)
      << error.message;
}

}  // namespace
