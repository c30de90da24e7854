// A change of soil values only keeps the stress increases of the last analysis; the analysis
// that follows must give, bit for bit, what a fresh analysis of the changed problem gives.
// Every change that moves a load, a point or a layer boundary computes them again.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "api/api_support.h"
#include "api/rebuilt_problem.h"

namespace {

using veldor::testing::exampleProblem;
using veldor::testing::expectSameFiles;
using veldor::testing::newRun;
using veldor::testing::rebuilt;
using veldor::testing::RunHandle;

// Progress callback: it counts its calls in the int that user points at and ignores both progress
// numbers.
int32_t countCall(void* user, int32_t, int32_t) {
  ++*static_cast<int*>(user);
  return 0;  // go on
}

// Analyses the handle; whether the stress step ran, as its progress reaching the host tells.
bool analysedComputingStress(veldor_run* run) {
  // The counter lives on this frame, and the callback is set only for the length of the call.
  int calls = 0;
  veldor_set_progress(run, countCall, &calls);
  EXPECT_EQ(veldor_analyse(run), VELDOR_STATUS_COMPLETED);
  // Unhooked before calls goes out of scope, so that a later analysis of the same handle cannot
  // write through a pointer to a dead local.
  veldor_set_progress(run, nullptr, nullptr);
  return calls > 0;
}

template <typename Record>
void appendBits(std::string& bits, const std::vector<Record>& records) {
  // Appends each record's raw bytes. The comparison is therefore of bit patterns: 0.0 against
  // -0.0, or two NaNs with different payloads, count as differences even where == would not.
  bits.append(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(Record));
}

// Every number of an analysis's results as bytes, by what they are: the points with their
// totals, and beneath each point every sublayer's stress increase and settlement (single and
// double precision) and the settlement in time.
std::vector<std::pair<std::string, std::string>> resultBits(const veldor_run* run) {
  // The getters count first: a null buffer and zero capacity give the number of records, which
  // sizes the buffer for the second call.
  const int32_t count = veldor_get_points(run, nullptr, 0);
  std::vector<veldor_point> points(static_cast<size_t>(count));
  veldor_get_points(run, points.data(), count);
  // Each group of bytes carries a label, so a mismatch names the group and the point instead of
  // dumping binary data.
  std::vector<std::pair<std::string, std::string>> bits{{"points", ""}};
  appendBits(bits.back().second, points);
  // Points are numbered from 1 in the per-point getters.
  for (int32_t p = 1; p <= count; ++p) {
    const std::string point = " beneath point " + std::to_string(p);
    std::vector<veldor_point_sublayer> profile(
        static_cast<size_t>(veldor_get_point_profile(run, p, nullptr, 0)));
    veldor_get_point_profile(run, p, profile.data(), static_cast<int32_t>(profile.size()));
    bits.emplace_back("sublayers" + point, "");
    appendBits(bits.back().second, profile);
    // The record size goes in as the last argument of both calls, the counting one included.
    std::vector<veldor_sublayer_state> states(static_cast<size_t>(
        veldor_get_sublayer_states(run, p, nullptr, 0, sizeof(veldor_sublayer_state))));
    veldor_get_sublayer_states(run, p, states.data(), static_cast<int32_t>(states.size()),
                               sizeof(veldor_sublayer_state));
    bits.emplace_back("sublayer states" + point, "");
    appendBits(bits.back().second, states);
    // Three parallel series of equal length. They are appended one after another, settlement, then
    // secondary, then degree, into one group per point.
    const int32_t times = veldor_get_time_settlements(run, p, nullptr, nullptr, nullptr, 0);
    std::vector<double> settlement(static_cast<size_t>(times)), secondary(settlement.size()),
        degree(settlement.size());
    veldor_get_time_settlements(run, p, settlement.data(), secondary.data(), degree.data(), times);
    bits.emplace_back("settlement in time" + point, "");
    for (const auto* series : {&settlement, &secondary, &degree})
      appendBits(bits.back().second, *series);
  }
  return bits;
}

void expectSameResults(const veldor_run* expected, const veldor_run* got, const std::string& what) {
  const auto a = resultBits(expected), b = resultBits(got);
  // Differing group counts mean differing point counts. Comparing further would index past the
  // shorter list, so the test stops here.
  ASSERT_EQ(a.size(), b.size()) << what;
  for (size_t k = 0; k < a.size(); ++k)
    EXPECT_TRUE(a[k].second == b[k].second) << what << ": " << a[k].first << " differ";
}

// Reads curve's strain–pressure pairs, scales only the strains, and returns them. The pressures
// come back unchanged through pressure, resized to match, so the two arrays can be passed straight
// to veldor_set_curve_pairs. A factor of 1.25 turns a 2 % strain into 2.5 %.
std::vector<double> scaledStrains(const veldor_run* run, int32_t curve, double factor,
                                  std::vector<double>& pressure) {
  const int32_t pairs = veldor_get_curve_pair_values(run, curve, nullptr, nullptr, 0);
  std::vector<double> strain(static_cast<size_t>(pairs));
  pressure.resize(strain.size());
  veldor_get_curve_pair_values(run, curve, strain.data(), pressure.data(), pairs);
  for (double& f : strain) f *= factor;
  return strain;
}

// The independent computation is a fresh handle given the changed problem record by record.
TEST(StressReuse, ACurveSoilChangeAnalysesAsAFreshProblem) {
  // square_footing.dat is taken from exampleProblem(); the other name is read from the tests'
  // problems directory.
  for (const char* name : {"full_capacity_mixed.dat", "square_footing.dat"}) {
    const std::string file =
        std::string(name) == "square_footing.dat"
            ? exampleProblem().string()
            : (std::filesystem::path(VELDOR_TESTS_DIR) / "problems" / name).string();
    RunHandle run = newRun();
    ASSERT_EQ(veldor_read_file(run.get(), file.c_str()), 0) << file;
    ASSERT_EQ(veldor_analyse(run.get()), 0);
    double weight = 0.0;
    ASSERT_EQ(veldor_get_value(run.get(), VELDOR_LAYER, 1, VELDOR_LAYER_UNIT_WEIGHT, &weight), 0);
    // Raising layer 1's unit weight by 7.5 is a soil change. Together with the curve strains
    // scaled by 1.25 below, both kinds of soil value change before the one reanalysis.
    ASSERT_EQ(veldor_set_value(run.get(), VELDOR_LAYER, 1, VELDOR_LAYER_UNIT_WEIGHT, weight + 7.5),
              0);
    std::vector<double> pressure;
    const std::vector<double> strain = scaledStrains(run.get(), 1, 1.25, pressure);
    ASSERT_EQ(veldor_set_curve_pairs(run.get(), 1, strain.data(), pressure.data(),
                                     static_cast<int32_t>(strain.size())),
              0);
    // Neither change moves a load, a point or a layer boundary, so the analysis must not report
    // stress progress.
    EXPECT_FALSE(analysedComputingStress(run.get())) << file;

    // rebuilt copies the changed problem into a new handle, which computes the stresses from
    // scratch. Written files and every result number must match it.
    RunHandle fresh = rebuilt(run.get());
    ASSERT_EQ(veldor_analyse(fresh.get()), 0);
    expectSameFiles(fresh.get(), run.get(), file);
    expectSameResults(fresh.get(), run.get(), file);
  }
}

// The example's clay given by Cc, Cr and e0, overconsolidated by an OCR, over groundwater and
// consolidating in time.
struct DescribedClay {
  // In the order a brace initialiser gives them: Cc, OCR, water table depth, unit weight,
  // saturated unit weight, then the consolidation coefficient.
  double compressionIndex, overconsolidationRatio, waterTableDepth, unitWeight, saturatedWeight,
      consolidationCoefficient;
};

RunHandle exampleOnDescribedClay(const DescribedClay& clay) {
  RunHandle run = newRun();
  EXPECT_EQ(veldor_read_file(run.get(), exampleProblem().string().c_str()), 0);
  // Each setting is a kind, a field and a double. Choices such as the soil model and the
  // preconsolidation form are enum constants carried as that double.
  const struct {
    int32_t kind, field;
    double value;
  } values[] = {
      {VELDOR_CURVE, VELDOR_CURVE_MODEL, VELDOR_SOIL_COMPRESSION_INDICES},
      {VELDOR_CURVE, VELDOR_CURVE_COMPRESSION_INDEX, clay.compressionIndex},
      {VELDOR_CURVE, VELDOR_CURVE_RECOMPRESSION_INDEX, 0.06},
      {VELDOR_CURVE, VELDOR_CURVE_VOID_RATIO, 1.2},
      {VELDOR_CURVE, VELDOR_CURVE_PRECONSOLIDATION, VELDOR_OVERCONSOLIDATION_RATIO},
      {VELDOR_CURVE, VELDOR_CURVE_OVERCONSOLIDATION_RATIO, clay.overconsolidationRatio},
      {VELDOR_CURVE, VELDOR_CURVE_CONSOLIDATION_COEFFICIENT, clay.consolidationCoefficient},
      {VELDOR_PROBLEM, VELDOR_GROUNDWATER, 1},
      {VELDOR_PROBLEM, VELDOR_WATER_TABLE_DEPTH, clay.waterTableDepth},
      {VELDOR_LAYER, VELDOR_LAYER_UNIT_WEIGHT, clay.unitWeight},
      {VELDOR_LAYER, VELDOR_LAYER_SATURATED_UNIT_WEIGHT, clay.saturatedWeight},
      {VELDOR_TIME, VELDOR_TIME_FIRST_TIME, 1.0},
      {VELDOR_TIME, VELDOR_TIME_LAST_TIME, 1000.0},
      {VELDOR_TIME, VELDOR_TIME_TIME_COUNT, 4},
  };
  for (const auto& v : values) {
    // Problem and time settings take index 0; curve and layer settings address the first item,
    // index 1.
    const int32_t index = v.kind == VELDOR_PROBLEM || v.kind == VELDOR_TIME ? 0 : 1;
    EXPECT_EQ(veldor_set_value(run.get(), v.kind, index, v.field, v.value), 0) << v.field;
  }
  const double degrees[] = {0.5, 0.9};
  // Degrees of consolidation 0.5 and 0.9 are the times the analysis also reports in the
  // settlement-in-time series.
  EXPECT_EQ(veldor_set_time_list(run.get(), VELDOR_TIME_DEGREES, degrees, 2), 0);
  return run;
}

TEST(StressReuse, ADescribedSoilChangeAnalysesAsAFreshProblem) {
  // Every field differs between before and after, so each change below moves a value.
  const DescribedClay before{0.35, 1.4, 2.0, 120.0, 125.0, 0.5};
  const DescribedClay after{0.42, 1.8, 4.0, 115.0, 122.0, 0.8};
  RunHandle changed = exampleOnDescribedClay(before);
  // The first analysis must compute the stresses, or there would be nothing for the next one to
  // keep.
  ASSERT_TRUE(analysedComputingStress(changed.get()));
  const struct {
    int32_t kind, field;
    double value;
  } changes[] = {
      {VELDOR_CURVE, VELDOR_CURVE_COMPRESSION_INDEX, after.compressionIndex},
      {VELDOR_CURVE, VELDOR_CURVE_OVERCONSOLIDATION_RATIO, after.overconsolidationRatio},
      {VELDOR_CURVE, VELDOR_CURVE_CONSOLIDATION_COEFFICIENT, after.consolidationCoefficient},
      {VELDOR_PROBLEM, VELDOR_WATER_TABLE_DEPTH, after.waterTableDepth},
      {VELDOR_LAYER, VELDOR_LAYER_UNIT_WEIGHT, after.unitWeight},
      {VELDOR_LAYER, VELDOR_LAYER_SATURATED_UNIT_WEIGHT, after.saturatedWeight},
  };
  // Only the curve, water and layer-weight values change, through index 0 for the problem and 1
  // for the rest. The time settings stay as set.
  for (const auto& c : changes) {
    const int32_t index = c.kind == VELDOR_PROBLEM ? 0 : 1;
    ASSERT_EQ(veldor_set_value(changed.get(), c.kind, index, c.field, c.value), 0) << c.field;
  }
  EXPECT_FALSE(analysedComputingStress(changed.get()));

  RunHandle fresh = exampleOnDescribedClay(after);
  ASSERT_TRUE(analysedComputingStress(fresh.get()));
  // A non-empty time series makes sure the byte comparison also covers consolidation in time.
  ASSERT_GT(veldor_get_time_settlements(fresh.get(), 1, nullptr, nullptr, nullptr, 0), 0);
  expectSameFiles(fresh.get(), changed.get(), "described clay");
  expectSameResults(fresh.get(), changed.get(), "described clay");
}

// The example over a second layer of clay given by its compression indices, with a water
// table, its point summing from layer 2.
RunHandle twoLayerProblem() {
  RunHandle run = newRun();
  EXPECT_EQ(veldor_read_file(run.get(), exampleProblem().string().c_str()), 0);
  // Each add appends a second item, numbered 2, which the table below fills in.
  EXPECT_EQ(veldor_add(run.get(), VELDOR_CURVE, nullptr), 0);
  EXPECT_EQ(veldor_add(run.get(), VELDOR_LAYER, nullptr), 0);
  const struct {
    int32_t kind, index, field;
    double value;
  } values[] = {
      {VELDOR_CURVE, 2, VELDOR_CURVE_MODEL, VELDOR_SOIL_COMPRESSION_INDICES},
      {VELDOR_CURVE, 2, VELDOR_CURVE_COMPRESSION_INDEX, 0.2},
      {VELDOR_CURVE, 2, VELDOR_CURVE_RECOMPRESSION_INDEX, 0.04},
      {VELDOR_CURVE, 2, VELDOR_CURVE_VOID_RATIO, 0.9},
      {VELDOR_CURVE, 2, VELDOR_CURVE_PRECONSOLIDATION, VELDOR_OVERCONSOLIDATION_RATIO},
      {VELDOR_CURVE, 2, VELDOR_CURVE_OVERCONSOLIDATION_RATIO, 1.2},
      {VELDOR_LAYER, 2, VELDOR_LAYER_DEPTH_TO_BOTTOM, 16.0},
      {VELDOR_LAYER, 2, VELDOR_LAYER_UNIT_WEIGHT, 115.0},
      {VELDOR_LAYER, 2, VELDOR_LAYER_CURVE, 2},
      {VELDOR_PROBLEM, 0, VELDOR_GROUNDWATER, 1},
      {VELDOR_PROBLEM, 0, VELDOR_WATER_TABLE_DEPTH, 5.0},
      {VELDOR_POINT, 1, VELDOR_POINT_START_LAYER, 2},
  };
  for (const auto& v : values)
    EXPECT_EQ(veldor_set_value(run.get(), v.kind, v.index, v.field, v.value), 0) << v.field;
  return run;
}

// One change of the two-layer problem: a label for failure messages, the call that makes it and
// returns its status, and whether the stress increases must survive it.
struct Change {
  const char* what;
  std::function<int32_t(veldor_run*)> make;
  bool keepsStress;
};

// The lambda captures the four arguments by value, so the std::function stays valid after setting
// returns.
std::function<int32_t(veldor_run*)> setting(int32_t kind, int32_t index, int32_t field,
                                            double value) {
  return [=](veldor_run* run) { return veldor_set_value(run, kind, index, field, value); };
}

// Soil, water and timing values keep the stress increases; loads, points, layer depths, the
// stress method and the unit system (a fill's pressure is its unit weight times its height in
// the problem's units) do not. Either way the results are a fresh analysis's, bit for bit.
TEST(StressReuse, OnlyChangesThatMoveNoStressKeepIt) {
  const Change changes[] = {
      {"unit weight", setting(VELDOR_LAYER, 1, VELDOR_LAYER_UNIT_WEIGHT, 125.0), true},
      {"saturated weight", setting(VELDOR_LAYER, 2, VELDOR_LAYER_SATURATED_UNIT_WEIGHT, 125.0),
       true},
      {"thickness factor", setting(VELDOR_LAYER, 2, VELDOR_LAYER_THICKNESS_FACTOR, 1.5), true},
      {"layer's curve", setting(VELDOR_LAYER, 2, VELDOR_LAYER_CURVE, 1), true},
      {"own piezometric level", setting(VELDOR_LAYER, 2, VELDOR_LAYER_OWN_PIEZOMETRIC_LEVEL, 1),
       true},
      {"curve strains",
       [](veldor_run* run) {
         std::vector<double> pressure;
         const std::vector<double> strain = scaledStrains(run, 1, 0.8, pressure);
         return veldor_set_curve_pairs(run, 1, strain.data(), pressure.data(),
                                       static_cast<int32_t>(strain.size()));
       },
       true},
      {"compression index", setting(VELDOR_CURVE, 2, VELDOR_CURVE_COMPRESSION_INDEX, 0.3), true},
      {"void ratio", setting(VELDOR_CURVE, 2, VELDOR_CURVE_VOID_RATIO, 1.1), true},
      {"OCR", setting(VELDOR_CURVE, 2, VELDOR_CURVE_OVERCONSOLIDATION_RATIO, 2.0), true},
      {"soil model",
       [](veldor_run* run) {
         // The modulus is set before the model switches to it, and only the status of the switch
         // is checked.
         veldor_set_value(run, VELDOR_CURVE, 2, VELDOR_CURVE_CONSTRAINED_MODULUS, 300.0);
         return veldor_set_value(run, VELDOR_CURVE, 2, VELDOR_CURVE_MODEL,
                                 VELDOR_SOIL_CONSTRAINED_MODULUS);
       },
       true},
      {"c_v", setting(VELDOR_CURVE, 2, VELDOR_CURVE_CONSOLIDATION_COEFFICIENT, 1.0), true},
      {"a curve added", [](veldor_run* run) { return veldor_add(run, VELDOR_CURVE, nullptr); },
       true},
      {"water table", setting(VELDOR_PROBLEM, 0, VELDOR_WATER_TABLE_DEPTH, 2.0), true},
      {"water's weight", setting(VELDOR_PROBLEM, 0, VELDOR_WATER_UNIT_WEIGHT, 64.0), true},
      {"no groundwater", setting(VELDOR_PROBLEM, 0, VELDOR_GROUNDWATER, 0), true},
      {"start layer", setting(VELDOR_POINT, 1, VELDOR_POINT_START_LAYER, 1), true},
      {"point number", setting(VELDOR_POINT, 1, VELDOR_POINT_NUMBER, 7), true},
      {"when the load acts", setting(VELDOR_AREA, 1, VELDOR_AREA_APPLIED, 10.0), true},
      {"layer depth", setting(VELDOR_LAYER, 1, VELDOR_LAYER_DEPTH_TO_BOTTOM, 12.0), false},
      {"point x", setting(VELDOR_POINT, 1, VELDOR_POINT_X, 2.0), false},
      {"point y", setting(VELDOR_POINT, 1, VELDOR_POINT_Y, -3.0), false},
      {"area loading", setting(VELDOR_AREA, 1, VELDOR_AREA_LOADING, 3.0), false},
      {"area length", setting(VELDOR_AREA, 1, VELDOR_AREA_X_LENGTH, 12.0), false},
      {"area slope", setting(VELDOR_AREA, 1, VELDOR_AREA_SLOPE, 0.5), false},
      {"area elevation", setting(VELDOR_AREA, 1, VELDOR_AREA_ELEVATION, 10.0), false},
      {"rigid area", setting(VELDOR_AREA, 1, VELDOR_AREA_RIGID, 1), false},
      {"stress method", setting(VELDOR_PROBLEM, 0, VELDOR_STRESS_METHOD, VELDOR_METHOD_WESTERGAARD),
       false},
      {"unit system", setting(VELDOR_PROBLEM, 0, VELDOR_UNIT_SYSTEM, VELDOR_UNITS_SI), false},
      {"a point added", [](veldor_run* run) { return veldor_add(run, VELDOR_POINT, nullptr); },
       false},
      {"an area added",
       [](veldor_run* run) {
         // veldor_add writes the new area's index through the pointer. The area is then moved to x
         // = 20, given 8 × 8 and loaded with 1.5, so it adds stress under the point.
         int32_t area = 0;
         veldor_add(run, VELDOR_AREA, &area);
         veldor_set_value(run, VELDOR_AREA, area, VELDOR_AREA_X, 20.0);
         veldor_set_value(run, VELDOR_AREA, area, VELDOR_AREA_X_LENGTH, 8.0);
         veldor_set_value(run, VELDOR_AREA, area, VELDOR_AREA_Y_LENGTH, 8.0);
         return veldor_set_value(run, VELDOR_AREA, area, VELDOR_AREA_LOADING, 1.5);
       },
       false},
  };
  for (const Change& change : changes) {
    // Each change starts from a newly built problem that has already been analysed once, so no
    // change builds on another.
    RunHandle run = twoLayerProblem();
    ASSERT_TRUE(analysedComputingStress(run.get())) << change.what;
    ASSERT_EQ(change.make(run.get()), 0) << change.what;
    // A change that keeps the stresses must skip the stress step, and any other must run it.
    // keepsStress is inverted because the helper reports whether the step ran.
    EXPECT_EQ(analysedComputingStress(run.get()), !change.keepsStress) << change.what;
    RunHandle fresh = rebuilt(run.get());
    ASSERT_EQ(veldor_analyse(fresh.get()), VELDOR_STATUS_COMPLETED) << change.what;
    expectSameResults(fresh.get(), run.get(), change.what);
  }
}

}  // namespace

// A study's rows in one call: each row's totals are those of a fresh handle given the row's
// values (the independent computation), a row the engine refuses gives its status and NaN
// without touching the rows after it, and malformed calls are refused.
TEST(StressReuse, RowsAnalysedInOneCallEqualFreshProblems) {
  // Same clay as the first problem of the described-clay test. The study's rows then vary its
  // compression index and layer unit weight.
  const DescribedClay clay{0.35, 1.4, 2.0, 120.0, 125.0, 0.5};
  RunHandle run = exampleOnDescribedClay(clay);
  ASSERT_EQ(veldor_analyse(run.get()), 0);
  const int32_t kinds[] = {VELDOR_CURVE, VELDOR_LAYER};
  const int32_t indices[] = {1, 1};
  const int32_t fields[] = {VELDOR_CURVE_COMPRESSION_INDEX, VELDOR_LAYER_UNIT_WEIGHT};
  // Row-major, two values per row in the order of fields: (0.30, 118), (-0.5, 118), (0.45, 121)
  // and (0.35, 120). The last row repeats the starting values.
  const double values[] = {0.30, 118.0, -0.5, 118.0, 0.45, 121.0, 0.35, 120.0};
  constexpr int32_t kRows = 4;
  const int32_t points = veldor_count(run.get(), VELDOR_POINT);
  // The totals come back row by row, one per point: row r, point p sits at r × points + p.
  std::vector<double> totals(static_cast<size_t>(kRows * points));
  // Filled with -1, so a row whose status the call never writes cannot pass as 0.
  std::vector<int32_t> statuses(kRows, -1);
  ASSERT_EQ(veldor_analyse_rows(run.get(), kRows, 2, kinds, indices, fields, values, totals.data(),
                                statuses.data()),
            0);
  for (int32_t r = 0; r < kRows; ++r) {
    DescribedClay row = clay;
    row.compressionIndex = values[2 * r];
    row.unitWeight = values[2 * r + 1];
    // Each row's reference is a fresh handle built from the clay with that row's two values, and
    // it is analysed on its own.
    RunHandle fresh = exampleOnDescribedClay(row);
    const int32_t status = veldor_analyse(fresh.get());
    EXPECT_EQ(statuses[r], status) << "row " << r;
    std::vector<veldor_point> expected(static_cast<size_t>(points));
    veldor_get_points(fresh.get(), expected.data(), points);
    for (int32_t p = 0; p < points; ++p) {
      const double got = totals[static_cast<size_t>(r * points + p)];
      // A refused row must leave NaN in every point's total. Accepted rows must equal the fresh
      // totals exactly, widened to double for the comparison.
      if (status != 0)
        EXPECT_TRUE(std::isnan(got)) << "row " << r;
      else
        EXPECT_EQ(got, static_cast<double>(expected[static_cast<size_t>(p)].total_settlement))
            << "row " << r << " point " << p + 1;
    }
  }
  // Row 1, whose compression index is -0.5, must be one of the refused rows.
  EXPECT_NE(statuses[1], 0);  // a negative compression index
  // Zero or negative column counts, a negative row count and a null value array are each refused
  // as a whole call.
  for (const int32_t columns : {0, -1})
    EXPECT_EQ(veldor_analyse_rows(run.get(), 1, columns, kinds, indices, fields, values,
                                  totals.data(), statuses.data()),
              VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_analyse_rows(run.get(), -1, 2, kinds, indices, fields, values, totals.data(),
                                statuses.data()),
            VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_analyse_rows(run.get(), 1, 2, kinds, indices, fields, nullptr, totals.data(),
                                statuses.data()),
            VELDOR_STATUS_INVALID_ARGUMENT);
}
