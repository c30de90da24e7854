// Settlement in time through the library interface: the time request, the drains and the
// loads' timing built and read back field by field, the answer's getters against the results
// document of the same run and against Terzaghi's solution, and time_settlements.csv.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "api_support.h"
#include "schema_validator.h"
#include "support/scratch_directory.h"

namespace {

using namespace veldor::testing;
using nlohmann::json;

// The clay fixture: 10 m of clay (m_v 0.001/kPa, c_v 2 m2/year) drained at the surface and
// into 4 m of free-draining sand (M 100 MPa) beneath, under a 2000 m square of 100 kPa; times
// 0.5 to 10 years, degrees 0.5 and 0.9, an isochrone at 1 year.
RunHandle analysedClay() {
  RunHandle run = newRun();
  const std::string path = apiProblem("clay_in_time.json").string();
  EXPECT_EQ(veldor_read_problem_json_file(run.get(), path.c_str()), 0);
  EXPECT_EQ(veldor_analyse(run.get()), 0);
  return run;
}

// An array getter through the size-then-fill convention.
template <typename Function, typename... Arguments>
std::vector<double> valuesOf(Function function, const veldor_run* run, Arguments... arguments) {
  std::vector<double> values(static_cast<std::size_t>(function(run, arguments..., nullptr, 0)));
  function(run, arguments..., values.data(), static_cast<std::int32_t>(values.size()));
  return values;
}

std::vector<double> timeList(const veldor_run* run, std::int32_t list) {
  return valuesOf(veldor_get_time_list, run, list);
}

// A value of the results document, where null stands for a value that is no number.
void expectSame(const std::vector<double>& got, const json& expected, const std::string& what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t k = 0; k < got.size(); ++k) {
    if (expected[k].is_null())
      EXPECT_FALSE(std::isfinite(got[k])) << what << " " << k;
    else
      EXPECT_EQ(got[k], expected[k].get<double>()) << what << " " << k;
  }
}

struct FieldValue {
  std::int32_t kind;
  std::int32_t field;
  double value;
};

// Every new number field with a value other than its default, on record 1 of its kind (the
// time request is record 0).
const FieldValue kNewFields[] = {
    {VELDOR_CURVE, VELDOR_CURVE_CONSOLIDATION_COEFFICIENT, 2.5},
    {VELDOR_CURVE, VELDOR_CURVE_PERMEABILITY, 3.0e-7},
    {VELDOR_CURVE, VELDOR_CURVE_FREE_DRAINING, 1},
    {VELDOR_CURVE, VELDOR_CURVE_HORIZONTAL_COEFFICIENT, 4.25},
    {VELDOR_CURVE, VELDOR_CURVE_SECONDARY_COMPRESSION, VELDOR_SECONDARY_STRAIN},
    {VELDOR_CURVE, VELDOR_CURVE_SECONDARY_INDEX, 0.012},
    {VELDOR_AREA, VELDOR_AREA_APPLIED, 10.0},
    {VELDOR_AREA, VELDOR_AREA_CONSTRUCTION_PERIOD, 30.0},
    {VELDOR_AREA, VELDOR_AREA_REMOVED, 400.0},
    {VELDOR_AREA, VELDOR_AREA_REMOVAL_PERIOD, 20.0},
    {VELDOR_PILE, VELDOR_PILE_APPLIED, 5.0},
    {VELDOR_PILE, VELDOR_PILE_CONSTRUCTION_PERIOD, 15.0},
    {VELDOR_PILE, VELDOR_PILE_REMOVED, 300.0},
    {VELDOR_PILE, VELDOR_PILE_REMOVAL_PERIOD, 7.5},
    {VELDOR_LOAD, VELDOR_LOAD_APPLIED, 1.5},
    {VELDOR_LOAD, VELDOR_LOAD_CONSTRUCTION_PERIOD, 60.0},
    {VELDOR_LOAD, VELDOR_LOAD_REMOVED, 900.0},
    {VELDOR_LOAD, VELDOR_LOAD_REMOVAL_PERIOD, 45.0},
    {VELDOR_DRAIN, VELDOR_DRAIN_PATTERN, VELDOR_PATTERN_TRIANGULAR},
    {VELDOR_DRAIN, VELDOR_DRAIN_SPACING, 1.5},
    {VELDOR_DRAIN, VELDOR_DRAIN_DIAMETER, 0.066},
    {VELDOR_DRAIN, VELDOR_DRAIN_SMEAR_RATIO, 3.0},
    {VELDOR_DRAIN, VELDOR_DRAIN_PERMEABILITY_RATIO, 2.0},
    {VELDOR_DRAIN, VELDOR_DRAIN_DISCHARGE_CAPACITY, 100.0},
    {VELDOR_DRAIN, VELDOR_DRAIN_FIRST_LAYER, 2},
    {VELDOR_DRAIN, VELDOR_DRAIN_LAST_LAYER, 3},
    {VELDOR_TIME, VELDOR_TIME_UNIT, VELDOR_TIME_YEARS},
    {VELDOR_TIME, VELDOR_TIME_TOP_DRAINAGE, VELDOR_FACE_CLOSED},
    {VELDOR_TIME, VELDOR_TIME_BASE_DRAINAGE, VELDOR_FACE_OPEN},
    {VELDOR_TIME, VELDOR_TIME_FIRST_TIME, 0.1},
    {VELDOR_TIME, VELDOR_TIME_LAST_TIME, 100.0},
    {VELDOR_TIME, VELDOR_TIME_TIME_COUNT, 7},
    {VELDOR_TIME, VELDOR_TIME_END_OF_PRIMARY_DEGREE, 0.9},
};

const std::vector<double> kTimes{0.5, 1.0, 2.5};
const std::vector<double> kDegrees{0.5, 0.9};
const std::vector<double> kIsochroneTimes{1.0};

std::int32_t indexOf(std::int32_t kind) { return kind == VELDOR_TIME ? 0 : 1; }

void expectNewFields(const veldor_run* run, const std::string& where) {
  for (const FieldValue& entry : kNewFields) {
    double value = -1.0;
    EXPECT_EQ(veldor_get_value(run, entry.kind, indexOf(entry.kind), entry.field, &value), 0)
        << where << ": kind " << entry.kind << " field " << entry.field;
    EXPECT_EQ(value, entry.value) << where << ": kind " << entry.kind << " field " << entry.field;
  }
  EXPECT_EQ(textOf(veldor_get_text, run, VELDOR_DRAIN, 1, VELDOR_DRAIN_ID), "PVD ROW A") << where;
  EXPECT_EQ(timeList(run, VELDOR_TIME_TIMES), kTimes) << where;
  EXPECT_EQ(timeList(run, VELDOR_TIME_DEGREES), kDegrees) << where;
  EXPECT_EQ(timeList(run, VELDOR_TIME_ISOCHRONE_TIMES), kIsochroneTimes) << where;
}

// Every new field and list set through the interface reads back as set, and again after the
// problem has gone through its JSON document into another handle.
TEST(TimeInterface, EveryNewFieldAndListRoundTrips) {
  RunHandle run = newRun();
  ASSERT_EQ(veldor_new_problem(run.get(), VELDOR_UNITS_SI), 0);
  for (const std::int32_t kind : {VELDOR_CURVE, VELDOR_AREA, VELDOR_PILE, VELDOR_LOAD}) {
    std::int32_t index = 0;
    ASSERT_EQ(veldor_add(run.get(), kind, &index), 0);
  }
  std::int32_t drain = 0;
  ASSERT_EQ(veldor_add(run.get(), VELDOR_DRAIN, &drain), 0);
  EXPECT_EQ(drain, 1);
  EXPECT_EQ(veldor_count(run.get(), VELDOR_DRAIN), 1);
  ASSERT_EQ(veldor_set_text(run.get(), VELDOR_AREA, 1, VELDOR_AREA_ID, "A1"), 0);
  ASSERT_EQ(veldor_set_text(run.get(), VELDOR_LOAD, 1, VELDOR_LOAD_ID, "L1"), 0);
  const double x[] = {0.0, 4.0, 4.0}, y[] = {0.0, 0.0, 4.0};
  ASSERT_EQ(veldor_set_load_vertices(run.get(), 1, x, y, 3), 0);
  ASSERT_EQ(veldor_set_text(run.get(), VELDOR_DRAIN, 1, VELDOR_DRAIN_ID, "PVD ROW A"), 0);
  for (const FieldValue& entry : kNewFields)
    ASSERT_EQ(
        veldor_set_value(run.get(), entry.kind, indexOf(entry.kind), entry.field, entry.value), 0)
        << "kind " << entry.kind << " field " << entry.field;
  ASSERT_EQ(veldor_set_time_list(run.get(), VELDOR_TIME_TIMES, kTimes.data(), 3), 0);
  ASSERT_EQ(veldor_set_time_list(run.get(), VELDOR_TIME_DEGREES, kDegrees.data(), 2), 0);
  ASSERT_EQ(veldor_set_time_list(run.get(), VELDOR_TIME_ISOCHRONE_TIMES, kIsochroneTimes.data(), 1),
            0);
  expectNewFields(run.get(), "built");

  const std::string document = textOf(veldor_problem_json_text, run.get());
  ASSERT_FALSE(document.empty());
  RunHandle read = newRun();
  ASSERT_EQ(veldor_read_problem_json_text(read.get(), document.data(), document.size()), 0)
      << document;
  expectNewFields(read.get(), "read from its document");
  const SchemaValidator schema(json::parse(std::ifstream(VELDOR_PROBLEM_SCHEMA)));
  EXPECT_EQ(schema.violations(json::parse(document)), std::vector<std::string>{}) << document;

  // An empty list empties it; a removed drain is gone.
  ASSERT_EQ(veldor_set_time_list(run.get(), VELDOR_TIME_DEGREES, nullptr, 0), 0);
  EXPECT_EQ(timeList(run.get(), VELDOR_TIME_DEGREES), std::vector<double>{});
  ASSERT_EQ(veldor_remove(run.get(), VELDOR_DRAIN, 1), 0);
  EXPECT_EQ(veldor_count(run.get(), VELDOR_DRAIN), 0);
}

// Calls that name nothing or carry bad values are refused with 20 and change nothing; the
// getters give 0.
TEST(TimeInterface, RefusesWhatNamesNothing) {
  RunHandle run = newRun();
  ASSERT_EQ(veldor_new_problem(run.get(), VELDOR_UNITS_SI), 0);
  const double values[] = {1.0, 2.0};
  const double notFinite[] = {1.0, std::numeric_limits<double>::infinity()};
  for (const std::int32_t list : {0, 7, 11, -8}) {
    EXPECT_EQ(veldor_set_time_list(run.get(), list, values, 2), VELDOR_STATUS_INVALID_ARGUMENT)
        << list;
    EXPECT_EQ(veldor_get_time_list(run.get(), list, nullptr, 0), 0) << list;
  }
  EXPECT_EQ(veldor_set_time_list(run.get(), VELDOR_TIME_TIMES, values, -1),
            VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_set_time_list(run.get(), VELDOR_TIME_TIMES, nullptr, 2),
            VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_set_time_list(run.get(), VELDOR_TIME_TIMES, notFinite, 2),
            VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_set_time_list(nullptr, VELDOR_TIME_TIMES, values, 2),
            VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(timeList(run.get(), VELDOR_TIME_TIMES), std::vector<double>{});

  // The time request is the single record 0: it is neither added nor removed.
  double value = 0.0;
  EXPECT_EQ(veldor_get_value(run.get(), VELDOR_TIME, 1, VELDOR_TIME_UNIT, &value),
            VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_get_value(run.get(), VELDOR_TIME, 0, VELDOR_TIME_TIMES, &value),
            VELDOR_STATUS_INVALID_ARGUMENT);  // a list, not a value
  EXPECT_EQ(veldor_add(run.get(), VELDOR_TIME, nullptr), VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_remove(run.get(), VELDOR_TIME, 0), VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_set_value(run.get(), VELDOR_TIME, 0, VELDOR_TIME_TIME_COUNT, 2.5),
            VELDOR_STATUS_INVALID_ARGUMENT);  // not a whole number

  // A drain index beyond those added, and a field beyond a drain's.
  EXPECT_EQ(veldor_set_value(run.get(), VELDOR_DRAIN, 1, VELDOR_DRAIN_SPACING, 2.0),
            VELDOR_STATUS_INVALID_ARGUMENT);
  ASSERT_EQ(veldor_add(run.get(), VELDOR_DRAIN, nullptr), 0);
  for (const std::int32_t index : {0, 2, -1}) {
    EXPECT_EQ(veldor_set_value(run.get(), VELDOR_DRAIN, index, VELDOR_DRAIN_SPACING, 2.0),
              VELDOR_STATUS_INVALID_ARGUMENT)
        << index;
    EXPECT_EQ(veldor_set_text(run.get(), VELDOR_DRAIN, index, VELDOR_DRAIN_ID, "X"),
              VELDOR_STATUS_INVALID_ARGUMENT)
        << index;
    EXPECT_EQ(veldor_remove(run.get(), VELDOR_DRAIN, index), VELDOR_STATUS_INVALID_ARGUMENT)
        << index;
  }
  EXPECT_EQ(veldor_set_value(run.get(), VELDOR_DRAIN, 1, 10, 2.0), VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_set_value(run.get(), 9, 1, 1, 2.0), VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_count(run.get(), VELDOR_DRAIN), 1);
}

// Every getter gives 0 and touches nothing before an analysis that asked for time has
// completed, for a problem that asks for none, after a change, and for a point, layer or
// isochrone that names nothing.
TEST(TimeInterface, GettersGiveNothingWithoutAnAnswer) {
  const auto expectNothing = [](const veldor_run* run, const std::string& when) {
    double value = -1.0;
    veldor_time_stage stage{};
    EXPECT_EQ(veldor_get_times(run, &value, 1), 0) << when;
    EXPECT_EQ(veldor_get_time_stages(run, &stage, 1), 0) << when;
    EXPECT_EQ(veldor_get_final_primary(run, &value, 1), 0) << when;
    EXPECT_EQ(veldor_get_time_settlements(run, 1, &value, &value, &value, 1), 0) << when;
    EXPECT_EQ(veldor_get_layer_degrees(run, 1, 1, &value, 1), 0) << when;
    EXPECT_EQ(veldor_get_times_to_degree(run, 1, &value, 1), 0) << when;
    EXPECT_EQ(veldor_get_isochrone(run, 1, 1, &value, 1), 0) << when;
    EXPECT_EQ(value, -1.0) << when;
  };
  expectNothing(nullptr, "a NULL handle");
  RunHandle run = newRun();
  expectNothing(run.get(), "nothing read");
  const std::string path = apiProblem("clay_in_time.json").string();
  ASSERT_EQ(veldor_read_problem_json_file(run.get(), path.c_str()), 0);
  expectNothing(run.get(), "read, not analysed");
  ASSERT_EQ(veldor_analyse(run.get()), 0);
  ASSERT_EQ(veldor_get_times(run.get(), nullptr, 0), 5);
  double value = -1.0;
  EXPECT_EQ(veldor_get_time_settlements(run.get(), 2, &value, nullptr, nullptr, 1), 0);
  EXPECT_EQ(veldor_get_time_settlements(run.get(), 0, &value, nullptr, nullptr, 1), 0);
  EXPECT_EQ(veldor_get_layer_degrees(run.get(), 1, 3, &value, 1), 0);
  EXPECT_EQ(veldor_get_layer_degrees(run.get(), 1, 0, &value, 1), 0);
  EXPECT_EQ(veldor_get_isochrone(run.get(), 1, 2, &value, 1), 0);
  EXPECT_EQ(value, -1.0);
  ASSERT_EQ(veldor_set_value(run.get(), VELDOR_AREA, 1, VELDOR_AREA_REMOVED, 20.0), 0);
  expectNothing(run.get(), "changed");

  RunHandle classic = newRun();
  ASSERT_EQ(readAndAnalyse(classic.get(), exampleProblem()), 0);
  expectNothing(classic.get(), "a problem that asks for no time");
}

// The getters give the results document's "time" object of the same run, value for value.
TEST(TimeInterface, GettersGiveTheResultsDocument) {
  RunHandle run = analysedClay();
  const json document = json::parse(textOf(veldor_json_text, run.get()));
  const SchemaValidator schema(json::parse(std::ifstream(VELDOR_RESULTS_SCHEMA)));
  EXPECT_EQ(schema.violations(document), std::vector<std::string>{});
  const json& time = document["results"]["time"];
  expectSame(valuesOf(veldor_get_times, run.get()), time["times"], "times");
  std::vector<veldor_time_stage> stages(
      static_cast<std::size_t>(veldor_get_time_stages(run.get(), nullptr, 0)));
  veldor_get_time_stages(run.get(), stages.data(), static_cast<std::int32_t>(stages.size()));
  ASSERT_EQ(stages.size(), time["stages"].size());
  for (std::size_t e = 0; e < stages.size(); ++e) {
    EXPECT_EQ(stages[e].start, time["stages"][e]["start"].get<double>());
    EXPECT_EQ(stages[e].end, time["stages"][e]["end"].get<double>());
    EXPECT_EQ(stages[e].sign, time["stages"][e]["kind"] == "loading" ? 1 : -1);
  }
  const std::vector<double> finals = valuesOf(veldor_get_final_primary, run.get());
  ASSERT_EQ(finals.size(), time["points"].size());
  for (std::size_t p = 0; p < finals.size(); ++p) {
    const json& point = time["points"][p];
    const auto position = static_cast<std::int32_t>(p + 1);
    EXPECT_EQ(finals[p], point["final_primary"].get<double>());
    const std::size_t times = time["times"].size();
    std::vector<double> settlement(times), secondary(times), degree(times);
    EXPECT_EQ(veldor_get_time_settlements(run.get(), position, settlement.data(), secondary.data(),
                                          degree.data(), static_cast<std::int32_t>(times)),
              static_cast<std::int32_t>(times));
    expectSame(settlement, point["settlement"], "settlement");
    expectSame(secondary, point["secondary"], "secondary");
    expectSame(degree, point["degree"], "degree");
    for (std::size_t layer = 0; layer < point["layer_degree"].size(); ++layer)
      expectSame(valuesOf(veldor_get_layer_degrees, run.get(), position,
                          static_cast<std::int32_t>(layer + 1)),
                 point["layer_degree"][layer], "layer degree");
    expectSame(valuesOf(veldor_get_times_to_degree, run.get(), position), point["time_to_degree"],
               "time to degree");
    for (std::size_t k = 0; k < point["isochrones"].size(); ++k)
      expectSame(
          valuesOf(veldor_get_isochrone, run.get(), position, static_cast<std::int32_t>(k + 1)),
          point["isochrones"][k], "isochrone");
  }
}

// By hand: the clay settles m_v x 100 kPa x 10 m = 1000 mm and the sand 100 kPa / 100 MPa x
// 4 m = 4 mm, at once. At 0.5 year Tv = c_v t / H^2 = 2 x 0.5 / 5^2 = 0.04 (drained on both
// faces, H = 5 m), so the clay has reached U = sqrt(4 Tv / pi) = 0.22568 (Terzaghi, exact to
// 1e-10 while Tv is this small), and the point (225.68 + 4) / 1004 = 0.22876. The isochrone at
// 1 year is 0 at both drained faces and largest mid-depth.
TEST(TimeInterface, ClayFollowsTerzaghi) {
  RunHandle run = analysedClay();
  const std::vector<double> finals = valuesOf(veldor_get_final_primary, run.get());
  ASSERT_EQ(finals.size(), 1u);
  EXPECT_NEAR(finals[0], 1004.0, 0.05);
  const std::vector<double> times = valuesOf(veldor_get_times, run.get());
  ASSERT_EQ(times, (std::vector<double>{0.5, 1.0, 2.5, 5.0, 10.0}));
  const double clayDegree = std::sqrt(4.0 * 0.04 / std::numbers::pi);
  const std::vector<double> clay = valuesOf(veldor_get_layer_degrees, run.get(), 1, 1);
  EXPECT_NEAR(clay[0], clayDegree, 1e-3);
  EXPECT_EQ(valuesOf(veldor_get_layer_degrees, run.get(), 1, 2),
            std::vector<double>(5, 1.0));  // the sand has drained at once
  std::vector<double> settlement(5), degree(5);
  veldor_get_time_settlements(run.get(), 1, settlement.data(), nullptr, degree.data(), 5);
  EXPECT_NEAR(degree[0], (1000.0 * clayDegree + 4.0) / 1004.0, 1e-3);
  EXPECT_NEAR(settlement[0], 1000.0 * clayDegree + 4.0, 1.0);

  const std::vector<double> depths = [&] {
    std::vector<float> found(
        static_cast<std::size_t>(veldor_get_depth_points(run.get(), nullptr, 0)));
    veldor_get_depth_points(run.get(), found.data(), static_cast<std::int32_t>(found.size()));
    return std::vector<double>(found.begin(), found.end());
  }();
  const std::vector<double> isochrone = valuesOf(veldor_get_isochrone, run.get(), 1, 1);
  ASSERT_EQ(isochrone.size(), depths.size());
  std::size_t deepest = 0;
  for (std::size_t k = 0; k < isochrone.size(); ++k) {
    if (depths[k] == 0.0 || depths[k] == 10.0) {
      EXPECT_NEAR(isochrone[k], 0.0, 1e-6) << depths[k];
    }
    if (isochrone[k] > isochrone[deepest]) deepest = k;
  }
  EXPECT_NEAR(depths[deepest], 5.0, 0.5);
}

double parsed(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// time_settlements.csv: one row per point and time, the numbers the getters' to the bit;
// written with the other tables; only the header for a problem that asks for no time.
TEST(TimeInterface, TimeSettlementsTableListsEveryTime) {
  ScratchDirectory scratch;
  RunHandle run = analysedClay();
  const std::string table = textOf(veldor_csv_text, run.get(), VELDOR_CSV_TIME_SETTLEMENTS);
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "point_position,point_number,time_years,settlement_mm,secondary_mm,degree");
  const std::vector<double> times = valuesOf(veldor_get_times, run.get());
  std::vector<double> settlement(times.size()), secondary(times.size()), degree(times.size());
  veldor_get_time_settlements(run.get(), 1, settlement.data(), secondary.data(), degree.data(),
                              static_cast<std::int32_t>(times.size()));
  std::size_t row = 0;
  for (; std::getline(lines, line); ++row) {
    ASSERT_LT(row, times.size());
    std::istringstream fields(line);
    std::string field;
    std::vector<std::string> columns;
    while (std::getline(fields, field, ',')) columns.push_back(field);
    ASSERT_EQ(columns.size(), 6u) << line;
    EXPECT_EQ(columns[0], "1");
    EXPECT_EQ(columns[1], "1");
    EXPECT_EQ(parsed(columns[2]), times[row]);
    EXPECT_EQ(parsed(columns[3]), settlement[row]);
    EXPECT_EQ(parsed(columns[4]), secondary[row]);
    EXPECT_EQ(parsed(columns[5]), degree[row]);
  }
  EXPECT_EQ(row, times.size());
  ASSERT_EQ(veldor_write_csv(run.get(), "."), VELDOR_STATUS_COMPLETED);
  EXPECT_EQ(readFile("time_settlements.csv"), table);

  RunHandle classic = newRun();
  ASSERT_EQ(readAndAnalyse(classic.get(), exampleProblem()), 0);
  EXPECT_EQ(textOf(veldor_csv_text, classic.get(), VELDOR_CSV_TIME_SETTLEMENTS),
            "point_position,point_number,time_days,settlement_in,secondary_in,degree\n");
}

std::int32_t countProgress(void* calls, std::int32_t, std::int32_t) {
  ++*static_cast<int*>(calls);
  return 0;
}

// A change of when a load acts, of the time request, of a list or of the drains keeps the
// stress increases (the analysis that follows computes no stress) and analyses as the changed
// problem read afresh; a change of a load's pressure computes them again.
TEST(TimeInterface, TimingChangesKeepTheStresses) {
  RunHandle run = analysedClay();
  int calls = 0;
  ASSERT_EQ(veldor_set_progress(run.get(), countProgress, &calls), 0);
  const double times[] = {0.25, 4.0};
  ASSERT_EQ(veldor_set_value(run.get(), VELDOR_AREA, 1, VELDOR_AREA_CONSTRUCTION_PERIOD, 0.5), 0);
  ASSERT_EQ(veldor_set_value(run.get(), VELDOR_TIME, 0, VELDOR_TIME_END_OF_PRIMARY_DEGREE, 0.9), 0);
  ASSERT_EQ(veldor_set_time_list(run.get(), VELDOR_TIME_TIMES, times, 2), 0);
  std::int32_t drain = 0;
  ASSERT_EQ(veldor_add(run.get(), VELDOR_DRAIN, &drain), 0);
  ASSERT_EQ(veldor_set_text(run.get(), VELDOR_DRAIN, drain, VELDOR_DRAIN_ID, "PVD"), 0);
  ASSERT_EQ(veldor_set_value(run.get(), VELDOR_DRAIN, drain, VELDOR_DRAIN_SPACING, 1.5), 0);
  ASSERT_EQ(veldor_set_value(run.get(), VELDOR_DRAIN, drain, VELDOR_DRAIN_DIAMETER, 0.066), 0);
  ASSERT_EQ(veldor_analyse(run.get()), 0);
  EXPECT_EQ(calls, 0);

  const std::string document = textOf(veldor_problem_json_text, run.get());
  RunHandle fresh = newRun();
  ASSERT_EQ(veldor_read_problem_json_text(fresh.get(), document.data(), document.size()), 0);
  ASSERT_EQ(veldor_analyse(fresh.get()), 0);
  EXPECT_EQ(textOf(veldor_json_text, run.get()), textOf(veldor_json_text, fresh.get()));
  EXPECT_EQ(valuesOf(veldor_get_times, run.get()), (std::vector<double>{0.25, 4.0}));

  ASSERT_EQ(veldor_set_value(run.get(), VELDOR_AREA, 1, VELDOR_AREA_LOADING, 50.0), 0);
  ASSERT_EQ(veldor_analyse(run.get()), 0);
  EXPECT_GT(calls, 0);
}

// The clay fixture with its sand turned to clay (layer 2 takes curve 1) and the surface closed:
// 14 m of clay between two closed faces, whose water has nowhere to go. Validation says so
// before any analysis, naming the time request's base drainage and the layers, and the
// analysis stops there too; opening the base clears it.
TEST(TimeInterface, ValidationNamesLayersWithNoFaceToDrainThrough) {
  RunHandle run = newRun();
  const std::string path = apiProblem("clay_in_time.json").string();
  ASSERT_EQ(veldor_read_problem_json_file(run.get(), path.c_str()), 0);
  ASSERT_EQ(veldor_set_value(run.get(), VELDOR_LAYER, 2, VELDOR_LAYER_CURVE, 1), 0);
  ASSERT_EQ(
      veldor_set_value(run.get(), VELDOR_TIME, 0, VELDOR_TIME_TOP_DRAINAGE, VELDOR_FACE_CLOSED), 0);
  ASSERT_EQ(veldor_validate(run.get()), 1);
  veldor_issue issue{};
  issue.size = sizeof issue;
  ASSERT_EQ(veldor_get_issue(run.get(), 1, &issue), 0);
  EXPECT_EQ(issue.status, VELDOR_STATUS_INPUT_OUT_OF_RANGE);
  EXPECT_EQ(issue.kind, VELDOR_TIME);
  EXPECT_EQ(issue.index, 0);
  EXPECT_STREQ(issue.item, "time");
  EXPECT_STREQ(issue.field, "base_drainage");
  EXPECT_STREQ(issue.value, "closed");
  const std::string message = issue.message;
  EXPECT_NE(message.find("layers 1 to 2"), std::string::npos) << message;
  EXPECT_NE(message.find("no face to drain through"), std::string::npos) << message;
  EXPECT_EQ(textOf(veldor_issue_pointer, run.get(), 1), "/time/base_drainage");

  EXPECT_EQ(veldor_analyse(run.get()), VELDOR_STATUS_INPUT_OUT_OF_RANGE);
  veldor_error_info error{};
  EXPECT_EQ(veldor_error(run.get(), &error), VELDOR_STATUS_INPUT_OUT_OF_RANGE);
  EXPECT_STREQ(error.field_name, "base_drainage");

  ASSERT_EQ(
      veldor_set_value(run.get(), VELDOR_TIME, 0, VELDOR_TIME_BASE_DRAINAGE, VELDOR_FACE_OPEN), 0);
  EXPECT_EQ(veldor_validate(run.get()), 0);
  EXPECT_EQ(veldor_analyse(run.get()), 0);
}

}  // namespace
