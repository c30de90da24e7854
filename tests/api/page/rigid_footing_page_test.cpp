#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "api/page_of_run.h"
#include "html/report_page.h"
#include "veldor/veldor_api.h"

namespace veldor::html {
namespace {

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string threeDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

using RunHandle = std::unique_ptr<veldor_run, decltype(&veldor_run_destroy)>;

// The page data of a JSON problem in a file, read and analysed through the library.
PageData jsonPage(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string json = text.str();
  RunHandle run(veldor_run_create(), &veldor_run_destroy);
  EXPECT_EQ(veldor_read_problem_json_text(run.get(), json.data(), json.size()), 0);
  EXPECT_EQ(veldor_analyse(run.get()), 0);
  return api::pageOfRun(*run, "", path.filename().string());
}

// The texts of the pressure legend's values, from the least.
std::vector<std::string> legendValues(const std::string& page) {
  std::vector<std::string> values;
  const std::string mark = "pressure-legend-label\"";
  for (std::size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + 1)) {
    const std::size_t from = page.find('>', at) + 1;
    values.push_back(page.substr(from, page.find("</text>", from) - from));
  }
  return values;
}

// A rigid 4 m square R at the origin, 100 kPa, beside a flexible 4 m square N 7 m along +X,
// 150 kPa, on 12 m of soil of one constrained modulus.
TEST(RigidFootingPageOfRun, PageShowsTheFootingOfTheRun) {
  const PageData page =
      jsonPage(std::filesystem::path(VELDOR_TESTS_DIR) / "html/problems/rigid_footing_pair.json");
  ASSERT_EQ(page.areas.size(), 2u);
  EXPECT_TRUE(page.areas[0].rigid);
  EXPECT_FALSE(page.areas[1].rigid);
  ASSERT_EQ(page.rigidFootings.size(), 1u);
  const RigidFooting& footing = page.rigidFootings.front();
  EXPECT_EQ(footing.area, 1);
  // A footing alone is cut into 12 cells across each side of a square: 12 rows of 12.
  EXPECT_EQ(footing.cellsPerRow, 12);
  ASSERT_EQ(footing.cells.size(), 144u);
  // N loads the ground on R's +X side: R settles more toward it, and not along Y, the pair
  // being symmetric about the X axis.
  EXPECT_GT(footing.tiltX, 0);
  EXPECT_LT(std::fabs(footing.tiltY), 1e-3 * footing.tiltX);

  const std::string text = reportPage(page);
  EXPECT_EQ(count(text, "<polygon class=\"contact-cell\""), 144);
  EXPECT_EQ(count(text, "<g class=\"tilt-arrow\" data-id=\"R\">"), 1);
  EXPECT_EQ(count(text, "<table class=\"rigid-footings-table\">"), 1);
  // The legend's ends and the table's least, mean and largest, from the cells themselves.
  double least = footing.cells.front().pressure, largest = least, force = 0, area = 0;
  for (const ContactCell& cell : footing.cells) {
    least = std::min(least, cell.pressure);
    largest = std::max(largest, cell.pressure);
    force += cell.pressure * cell.area;
    area += cell.area;
  }
  const std::vector<std::string> legend = legendValues(text);
  ASSERT_EQ(legend.size(), 5u);
  EXPECT_EQ(legend.front(), threeDecimals(least));
  EXPECT_EQ(legend.back(), threeDecimals(largest));
  EXPECT_EQ(count(text, "<td>" + threeDecimals(least) + "</td><td>" + threeDecimals(force / area) +
                            "</td><td>" + threeDecimals(largest) + "</td></tr>"),
            1);
}

}  // namespace
}  // namespace veldor::html
