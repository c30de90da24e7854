#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "html/grid_input.h"
#include "veldor/veldor_api.h"

namespace veldor::html {
namespace {

namespace fs = std::filesystem;
using RunHandle = std::unique_ptr<veldor_run, decltype(&veldor_run_destroy)>;

std::vector<fs::path> everyProblem() {
  std::vector<fs::path> problems;
  for (const char* folder : {VELDOR_EXAMPLES_DIR, VELDOR_TESTS_DIR}) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.path().extension() == ".dat") problems.push_back(entry.path());
    }
  }
  std::sort(problems.begin(), problems.end());
  return problems;
}

std::string textOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<veldor_point> pointsOf(const veldor_run* run) {
  std::vector<veldor_point> points(static_cast<std::size_t>(veldor_get_points(run, nullptr, 0)));
  veldor_get_points(run, points.data(), static_cast<std::int32_t>(points.size()));
  return points;
}

// The grid runs rewrite the point records of an input. Written back with its own points, every
// problem of the project that the engine analyses must read again as the same problem: the
// same points where they were, and the same totals at those that start at layer 1.
TEST(GridInputOnEveryProblem, OwnPointsWrittenBackGiveTheSameSettlements) {
  int comparedPoints = 0;
  for (const fs::path& problem : everyProblem()) {
    SCOPED_TRACE(problem.string());
    const std::string text = textOf(problem);
    RunHandle original(veldor_run_create(), &veldor_run_destroy);
    if (veldor_read_text(original.get(), text.data(), text.size()) != 0 ||
        veldor_analyse(original.get()) != 0) {
      continue;
    }
    veldor_summary summary{};
    veldor_get_summary(original.get(), &summary);
    std::vector<veldor_curve> curves(static_cast<std::size_t>(summary.curves));
    veldor_get_curves(original.get(), curves.data(), summary.curves);
    std::vector<int> pairCounts;
    for (const veldor_curve& c : curves) pairCounts.push_back(c.pair_count);

    const auto lines = locatePointRecords(text, summary.layers, pairCounts, summary.points);
    ASSERT_TRUE(lines.has_value());
    const std::vector<veldor_point> points = pointsOf(original.get());
    std::vector<GridPoint> same;
    for (const veldor_point& p : points) same.push_back({p.x, p.y});
    const std::string rewritten =
        inputWithPoints(text, *lines, summary.layers, summary.curves, summary.areas, same);

    RunHandle again(veldor_run_create(), &veldor_run_destroy);
    ASSERT_EQ(veldor_read_text(again.get(), rewritten.data(), rewritten.size()), 0);
    ASSERT_EQ(veldor_analyse(again.get()), 0);
    const std::vector<veldor_point> reread = pointsOf(again.get());
    ASSERT_EQ(reread.size(), points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
      EXPECT_EQ(reread[k].x, points[k].x);
      EXPECT_EQ(reread[k].y, points[k].y);
      if (points[k].start_layer == 1) {
        EXPECT_EQ(reread[k].total_settlement, points[k].total_settlement) << "point " << k + 1;
        ++comparedPoints;
      }
    }
  }
  EXPECT_GT(comparedPoints, 0);
}

}  // namespace
}  // namespace veldor::html
