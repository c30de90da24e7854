// Settlement plates through the library interface: a plate built field by field with its
// readings, the readings' checks, and the answer's getters against hand cases and against
// the results document of the same run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "api_support.h"

namespace {

using namespace veldor::testing;
using nlohmann::json;

// Adds a plate at point 1 with its readings; returns its index.
std::int32_t addPlate(veldor_run* run, const char* id, const std::vector<double>& times,
                      const std::vector<double>& settlements) {
  std::int32_t plate = 0;
  EXPECT_EQ(veldor_add(run, VELDOR_PLATE, &plate), 0);
  EXPECT_EQ(veldor_set_text(run, VELDOR_PLATE, plate, VELDOR_PLATE_ID, id), 0);
  EXPECT_EQ(veldor_set_plate_readings(run, plate, times.data(), settlements.data(),
                                      static_cast<std::int32_t>(times.size())),
            0);
  return plate;
}

// Terzaghi's average degree of consolidation at time factor tv, by its series.
double terzaghiDegree(double tv) {
  double remaining = 0.0;
  for (int m = 0; m < 200; ++m) {
    const double big = std::numbers::pi * (2 * m + 1) / 2.0;
    remaining += 2.0 / (big * big) * std::exp(-big * big * tv);
  }
  return 1.0 - remaining;
}

std::vector<double> seriesOf(const veldor_run* run, std::int32_t plate, std::int32_t series) {
  std::vector<double> values(
      static_cast<std::size_t>(veldor_get_plate_series(run, plate, series, nullptr, 0)));
  veldor_get_plate_series(run, plate, series, values.data(),
                          static_cast<std::int32_t>(values.size()));
  return values;
}

json resultsDocument(const veldor_run* run) { return json::parse(textOf(veldor_json_text, run)); }

TEST(PlateInterface, ReadingsAreSetAndReadBackAndCheckedAsTheyCome) {
  RunHandle run = newRun();
  ASSERT_EQ(veldor_new_problem(run.get(), VELDOR_UNITS_SI), 0);
  const std::int32_t plate = addPlate(run.get(), "SP-1", {0.0, 1.5, 3.0}, {0.0, 12.5, 20.25});
  ASSERT_EQ(plate, 1);
  EXPECT_EQ(veldor_count(run.get(), VELDOR_PLATE), 1);
  EXPECT_EQ(veldor_set_value(run.get(), VELDOR_PLATE, plate, VELDOR_PLATE_FIT_CURVE, 2), 0);
  double curve = 0.0;
  EXPECT_EQ(veldor_get_value(run.get(), VELDOR_PLATE, plate, VELDOR_PLATE_FIT_CURVE, &curve), 0);
  EXPECT_EQ(curve, 2.0);
  EXPECT_EQ(textOf(veldor_get_text, run.get(), VELDOR_PLATE, plate, VELDOR_PLATE_ID), "SP-1");

  // Size first, then a short capacity that copies only what fits.
  EXPECT_EQ(veldor_get_plate_readings(run.get(), plate, nullptr, nullptr, 0), 3);
  double times[3] = {-1.0, -1.0, -1.0};
  double settlements[3] = {-1.0, -1.0, -1.0};
  EXPECT_EQ(veldor_get_plate_readings(run.get(), plate, times, settlements, 2), 3);
  EXPECT_EQ(times[1], 1.5);
  EXPECT_EQ(settlements[1], 12.5);
  EXPECT_EQ(times[2], -1.0);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double one = 1.0;
  struct Refused {
    std::int32_t plate;
    const double* times;
    const double* settlements;
    std::int32_t count;
    const char* what;
  };
  const Refused refused[] = {{2, &one, &one, 1, "a plate that names nothing"},
                             {0, &one, &one, 1, "plate 0"},
                             {1, &nan, &one, 1, "a time that is no number"},
                             {1, &one, &nan, 1, "a settlement that is no number"},
                             {1, nullptr, &one, 1, "no times"},
                             {1, &one, &one, -1, "a negative count"}};
  for (const Refused& call : refused) {
    EXPECT_EQ(
        veldor_set_plate_readings(run.get(), call.plate, call.times, call.settlements, call.count),
        VELDOR_STATUS_INVALID_ARGUMENT)
        << call.what;
    EXPECT_EQ(veldor_get_plate_readings(run.get(), 1, nullptr, nullptr, 0), 3) << call.what;
  }
  EXPECT_EQ(veldor_get_plate_readings(run.get(), 2, times, settlements, 3), 0);
  EXPECT_EQ(veldor_set_plate_readings(run.get(), plate, nullptr, nullptr, 0), 0);
  EXPECT_EQ(veldor_get_plate_readings(run.get(), plate, nullptr, nullptr, 0), 0);

  // Removing the first plate moves the second, with its readings, up to index 1.
  ASSERT_EQ(addPlate(run.get(), "SP-2", {4.0}, {33.0}), 2);
  ASSERT_EQ(veldor_remove(run.get(), VELDOR_PLATE, 1), 0);
  EXPECT_EQ(veldor_count(run.get(), VELDOR_PLATE), 1);
  EXPECT_EQ(textOf(veldor_get_text, run.get(), VELDOR_PLATE, 1, VELDOR_PLATE_ID), "SP-2");
  EXPECT_EQ(veldor_get_plate_readings(run.get(), 1, times, settlements, 3), 1);
  EXPECT_EQ(settlements[0], 33.0);
}

// The clay fixture of the time interface (10 m of clay, c_v 2 m2/year, drained at both faces,
// 1000 mm to settle under 100 kPa) with three plates built through the interface.
class AnsweredPlates : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = apiProblem("clay_in_time.json").string();
    ASSERT_EQ(veldor_read_problem_json_file(run.get(), path.c_str()), 0);
    // S_k = 100 (1 - 0.5^k) at t = k: S_k = 50 + 0.5 S_(k-1) exactly, so Asaoka's line has
    // b0 = 50, b1 = 0.5 and the final settlement 100.
    std::vector<double> times, settlements;
    for (int k = 0; k <= 6; ++k) {
      times.push_back(k);
      settlements.push_back(100.0 * (1.0 - std::pow(0.5, k)));
    }
    addPlate(run.get(), "GEOMETRIC", times, settlements);
    // S = t/(2 + 0.01 t): t/S = 2 + 0.01 t, so a = 2, b = 0.01 and the final settlement 100;
    // a straight S = 10 t approaches no final settlement, so neither estimate is made.
    times = {0.0, 1.0, 2.0, 4.0, 8.0, 16.0};
    settlements.clear();
    for (const double t : times) settlements.push_back(t / (2.0 + 0.01 * t));
    addPlate(run.get(), "HYPERBOLA", times, settlements);
    addPlate(run.get(), "STRAIGHT", {0.0, 1.0, 2.0, 3.0, 4.0}, {0.0, 10.0, 20.0, 30.0, 40.0});
    // Terzaghi's series for c_v 3.2 m2/year (a rate factor of 1.6) and 850 mm (a
    // compressibility factor of 0.85), with the clay's soil fitted.
    times = {0.2, 0.5, 1.0, 2.0, 3.0, 5.0, 8.0};
    settlements.clear();
    for (const double t : times) settlements.push_back(850.0 * terzaghiDegree(3.2 * t / 25.0));
    fitted = addPlate(run.get(), "FITTED", times, settlements);
    for (const std::int32_t field :
         {VELDOR_PLATE_FIT_CURVE, VELDOR_PLATE_FIT_RATE, VELDOR_PLATE_FIT_COMPRESSIBILITY})
      ASSERT_EQ(veldor_set_value(run.get(), VELDOR_PLATE, fitted, field, 1), 0);
    ASSERT_EQ(veldor_analyse(run.get()), 0);
  }

  RunHandle run = newRun();
  std::int32_t fitted = 0;
};

TEST_F(AnsweredPlates, SiteEstimatesAreTheHandCases) {
  veldor_plate_estimate asaoka{}, hyperbolic{};
  ASSERT_EQ(veldor_get_plate_estimates(run.get(), 1, &asaoka, nullptr, nullptr), 1);
  ASSERT_EQ(asaoka.made, 1) << asaoka.reason;
  EXPECT_NEAR(asaoka.slope, 0.5, 1e-12);
  EXPECT_NEAR(asaoka.intercept, 50.0, 1e-10);
  EXPECT_NEAR(asaoka.final_settlement, 100.0, 1e-10);
  EXPECT_NEAR(asaoka.interval, 1.0, 1e-15);
  EXPECT_NEAR(asaoka.cv_over_drainage_path_squared, 0.2809219711, 1e-9);  // -4 ln 0.5 / pi^2
  EXPECT_STREQ(asaoka.reason, "");

  ASSERT_EQ(veldor_get_plate_estimates(run.get(), 2, nullptr, &hyperbolic, nullptr), 1);
  ASSERT_EQ(hyperbolic.made, 1) << hyperbolic.reason;
  EXPECT_NEAR(hyperbolic.intercept, 2.0, 1e-10);
  EXPECT_NEAR(hyperbolic.slope, 0.01, 1e-12);
  EXPECT_NEAR(hyperbolic.final_settlement, 100.0, 1e-8);

  veldor_plate_fit fit{};
  ASSERT_EQ(veldor_get_plate_estimates(run.get(), 3, &asaoka, &hyperbolic, &fit), 1);
  EXPECT_EQ(asaoka.made, 0);
  EXPECT_GT(std::string(asaoka.reason).size(), 0u);
  EXPECT_EQ(hyperbolic.made, 0);
  EXPECT_GT(std::string(hyperbolic.reason).size(), 0u);
  EXPECT_EQ(fit.made, 0);  // none asked
  EXPECT_EQ(veldor_get_plate_fitted_values(run.get(), 3, nullptr, 0), 0);
  EXPECT_TRUE(seriesOf(run.get(), 3, VELDOR_PLATE_SERIES_FITTED).empty());

  // No answer for a plate that names nothing, nor for a series that names nothing.
  EXPECT_EQ(veldor_get_plate_estimates(run.get(), 5, &asaoka, &hyperbolic, &fit), 0);
  EXPECT_EQ(veldor_get_plate_estimates(run.get(), 0, &asaoka, &hyperbolic, &fit), 0);
  EXPECT_EQ(veldor_get_plate_series(run.get(), 1, 4, nullptr, 0), 0);
}

TEST_F(AnsweredPlates, TheModelBesideTheReadingsIsTerzaghisSeries) {
  // The clay settles 1000 mm by Terzaghi's series with c_v 2 m2/year and a 5 m drainage path;
  // the sand beneath adds 4 mm (4 m x 100 kPa / 100 MPa) at once.
  const std::vector<double> model = seriesOf(run.get(), 1, VELDOR_PLATE_SERIES_MODEL);
  ASSERT_EQ(model.size(), 7u);
  for (std::size_t k = 1; k < model.size(); ++k)
    EXPECT_NEAR(model[k], 4.0 + 1000.0 * terzaghiDegree(2.0 * static_cast<double>(k) / 25.0), 0.05)
        << k;
}

TEST_F(AnsweredPlates, TheFitIsTheResultsDocumentsAndNearTheValuesThatMadeTheReadings) {
  veldor_plate_fit fit{};
  ASSERT_EQ(veldor_get_plate_estimates(run.get(), fitted, nullptr, nullptr, &fit), 1);
  ASSERT_EQ(fit.made, 1) << fit.reason;
  const json expected = resultsDocument(run.get())["results"]["time"]["plates"][3]["fit"];
  EXPECT_EQ(fit.converged == 1, expected["converged"].get<bool>());
  EXPECT_EQ(fit.curve, 1);
  EXPECT_EQ(fit.iterations, expected["iterations"].get<std::int32_t>());
  EXPECT_EQ(fit.root_mean_square_error, expected["root_mean_square_error"].get<double>());
  ASSERT_EQ(fit.value_count, 2);

  veldor_fitted_value values[2]{};
  ASSERT_EQ(veldor_get_plate_fitted_values(run.get(), fitted, values, 2), 2);
  for (std::size_t k = 0; k < 2; ++k) {
    const json& value = expected["values"][k];
    EXPECT_EQ(values[k].name, value["name"].get<std::string>());
    EXPECT_EQ(values[k].fitted, value["fitted"].get<double>());
    EXPECT_EQ(values[k].initial, value["initial"].get<double>());
  }
  EXPECT_STREQ(values[0].soil_value, "consolidation_coefficient");
  EXPECT_EQ(values[0].soil_fitted, expected["values"][0]["soil_fitted"].get<double>());
  EXPECT_STREQ(values[1].soil_value, "");
  // The 4 mm of the sand and the load's small spread keep the factors a little off the
  // values of the series alone.
  EXPECT_NEAR(values[0].fitted, 1.6, 0.05);
  EXPECT_NEAR(values[1].fitted, 0.85, 0.01);

  EXPECT_EQ(seriesOf(run.get(), fitted, VELDOR_PLATE_SERIES_RESIDUALS),
            expected["residuals"].get<std::vector<double>>());
  const std::vector<double> curve = seriesOf(run.get(), fitted, VELDOR_PLATE_SERIES_FITTED);
  EXPECT_EQ(curve, expected["settlement"].get<std::vector<double>>());
  std::vector<double> times(static_cast<std::size_t>(veldor_get_times(run.get(), nullptr, 0)));
  EXPECT_EQ(curve.size(), times.size());
}

TEST(PlateInterface, NoAnswerBeforeAnAnalysis) {
  RunHandle run = newRun();
  const std::string path = apiProblem("clay_in_time.json").string();
  ASSERT_EQ(veldor_read_problem_json_file(run.get(), path.c_str()), 0);
  addPlate(run.get(), "SP-1", {0.0, 1.0, 2.0}, {0.0, 5.0, 7.0});
  veldor_plate_estimate asaoka{};
  EXPECT_EQ(veldor_get_plate_estimates(run.get(), 1, &asaoka, nullptr, nullptr), 0);
  EXPECT_EQ(veldor_get_plate_series(run.get(), 1, VELDOR_PLATE_SERIES_MODEL, nullptr, 0), 0);
}

}  // namespace
