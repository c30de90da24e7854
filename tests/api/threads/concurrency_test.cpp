/*
 * Checks that two problems analysed at once on two threads give the same results as each analysed
 * alone. `analyse` reads each point's total, profile and stress increases, then the warnings,
 * report and JSON, into a `Results`. Its defaulted equality compares all of them. The test first
 * records a baseline for each problem, then runs four rounds per problem on two threads and
 * compares each round with its baseline.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "api/api_support.h"

namespace {

using namespace veldor::testing;

// Everything a host can read of one analysed problem, as plain values.
struct Results {
  std::int32_t status = -1;
  std::vector<float> values;  // totals, profiles and stress increases of every point
  std::vector<std::int32_t> warningPlaces;
  std::string report;
  std::string json;

  // Defaulted equality compares every member, so the floats must match exactly, not just nearly.
  bool operator==(const Results&) const = default;
};

Results analyse(const std::filesystem::path& problem) {
  RunHandle run = newRun();
  Results results;
  results.status = readAndAnalyse(run.get(), problem);
  // Each getter is called first with null and zero to learn the count, then again with a buffer of
  // that size.
  std::vector<veldor_point> points(veldor_get_points(run.get(), nullptr, 0));
  veldor_get_points(run.get(), points.data(), static_cast<std::int32_t>(points.size()));
  // Points are numbered from 1, so `p - 1` indexes the vector.
  for (std::int32_t p = 1; p <= static_cast<std::int32_t>(points.size()); ++p) {
    results.values.push_back(points[p - 1].total_settlement);
    std::vector<veldor_point_sublayer> profile(veldor_get_point_profile(run.get(), p, nullptr, 0));
    veldor_get_point_profile(run.get(), p, profile.data(),
                             static_cast<std::int32_t>(profile.size()));
    for (const auto& row : profile) {
      results.values.push_back(row.average_stress_increase);
      results.values.push_back(row.settlement);
    }
    std::vector<float> stress(veldor_get_stress_increase(run.get(), p, nullptr, 0));
    veldor_get_stress_increase(run.get(), p, stress.data(),
                               static_cast<std::int32_t>(stress.size()));
    results.values.insert(results.values.end(), stress.begin(), stress.end());
  }
  std::vector<veldor_warning> warnings(veldor_get_warnings(run.get(), nullptr, 0));
  veldor_get_warnings(run.get(), warnings.data(), static_cast<std::int32_t>(warnings.size()));
  for (const auto& warning : warnings) {
    results.warningPlaces.push_back(warning.point);
    results.warningPlaces.push_back(warning.sublayer);
  }
  results.report = textOf(veldor_report_text, run.get(), nullptr);
  results.json = textOf(veldor_json_text, run.get());
  // The report's date block reads the clock: keep the lines after it.
  results.report.erase(0, results.report.find("Time:"));
  results.report.erase(0, results.report.find('\n'));
  return results;
}

// Two problems analysed at once on two threads, several times over, give what each gives
// alone: the handles share no state.
TEST(ConcurrencyTest, TwoThreadsGiveTheResultsOfOneAfterTheOther) {
  const auto first = apiProblem("si_eight_points.dat");
  const auto second = exampleProblem();
  const Results firstAlone = analyse(first);
  const Results secondAlone = analyse(second);
  ASSERT_EQ(firstAlone.status, 0);
  ASSERT_EQ(secondAlone.status, 0);
  // Warnings and distinct values are required so that results leaking from one handle into the
  // other would show.
  ASSERT_FALSE(firstAlone.warningPlaces.empty());
  ASSERT_NE(firstAlone.values, secondAlone.values);

  constexpr int kRounds = 4;
  std::vector<Results> firstTogether(kRounds);
  std::vector<Results> secondTogether(kRounds);
  // Each thread writes only its own vector, so no lock is needed; both joins come before any
  // results are read.
  std::thread one([&] {
    for (Results& results : firstTogether) results = analyse(first);
  });
  std::thread two([&] {
    for (Results& results : secondTogether) results = analyse(second);
  });
  one.join();
  two.join();
  for (int round = 0; round < kRounds; ++round) {
    EXPECT_TRUE(firstTogether[round] == firstAlone) << "round " << round;
    EXPECT_TRUE(secondTogether[round] == secondAlone) << "round " << round;
  }
}

}  // namespace
