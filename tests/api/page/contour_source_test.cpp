#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "api/page_of_run.h"
#include "html/report_page.h"

namespace veldor::html {
namespace {

PageData pageOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  PageData page;
  std::string error;
  EXPECT_EQ(api::analysedPage(text.str(), "problem.dat", page, error), 0) << error;
  return page;
}

// The example's 10 ft footing: its view is 11.6 ft square (0.8 ft margins), a sixtieth of it
// rounds down to 0.2 ft, giving 59 x 59 = 3481 nodes from -5.8 to 5.8, within the cap of
// 4000 nodes, which resolves the footing.
TEST(ContourSource, SmallProblemGetsAGridFinerThanHalfItsFooting) {
  const PageData page = pageOf(std::filesystem::path(VELDOR_EXAMPLES_DIR) / "square_footing.dat");
  EXPECT_TRUE(page.pointField.empty());
  ASSERT_FALSE(page.grid.empty());
  EXPECT_FLOAT_EQ(page.grid.dx, 0.2f);
  EXPECT_EQ(page.grid.nx, 59);
  EXPECT_EQ(page.grid.ny, 59);
  EXPECT_FLOAT_EQ(page.grid.x0, -5.8f);
}

// 250 footings 8 to 10 ft on a 20 ft grid: resolving 8 ft over a 490 ft plan takes thousands
// of nodes, each as costly as one of the 250 points; the grid affordable (125 nodes) holds
// fewer values than the points, so the contours follow the points. The page stays small.
TEST(ContourSource, FullCapacityFootingGridContoursItsOwnPoints) {
  const PageData page =
      pageOf(std::filesystem::path(VELDOR_TESTS_DIR) / "html/problems/footing_grid_250.dat");
  EXPECT_TRUE(page.grid.empty());
  ASSERT_EQ(page.pointField.x.size(), 250u);
  // 25 x 10 points on a regular grid: 24 x 9 cells of two triangles.
  EXPECT_EQ(page.pointField.triangles.size(), 2u * 24 * 9);
  EXPECT_LT(reportPage(page).size(), 3'000'000u);
}

}  // namespace
}  // namespace veldor::html
