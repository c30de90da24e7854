#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "html/report_file.h"
#include "veldor/veldor_api.h"

namespace veldor::html {
namespace {

const std::string kExample = std::string(VELDOR_EXAMPLES_DIR) + "/square_footing.dat";

using RunHandle = std::unique_ptr<veldor_run, decltype(&veldor_run_destroy)>;

TEST(ReportPageText, PageOfAnAnalysedRunLeavesItsResultsAlone) {
  RunHandle run(veldor_run_create(), &veldor_run_destroy);
  ASSERT_EQ(veldor_read_file(run.get(), kExample.c_str()), 0);
  EXPECT_EQ(reportPageText(run.get(), kExample), "") << "read but not analysed";
  ASSERT_EQ(veldor_analyse(run.get()), 0);
  veldor_point before{};
  ASSERT_EQ(veldor_get_points(run.get(), &before, 1), 1);

  const std::string page = reportPageText(run.get(), kExample);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("data-point=\"1\""), std::string::npos);
  EXPECT_NE(page.find("2.282"), std::string::npos);  // the example's total, in inches
  EXPECT_NE(page.find("class=\"band\""), std::string::npos);

  veldor_point after{};
  ASSERT_EQ(veldor_get_points(run.get(), &after, 1), 1);
  EXPECT_EQ(after.total_settlement, before.total_settlement);
  EXPECT_EQ(reportPageText(run.get(), "no-such-file.dat"), "");
}

}  // namespace
}  // namespace veldor::html
