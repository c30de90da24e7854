#include <gtest/gtest.h>

#include <string>

#include "api/api_support.h"

namespace {

using veldor::testing::exampleProblem;
using veldor::testing::newRun;
using veldor::testing::textOf;

std::string pageOf(const veldor_run* run, const veldor_report_options* options = nullptr) {
  return textOf(veldor_html_text, run, options);
}

TEST(HtmlPageTest, PageOfAnAnalysedRunLeavesItsResultsAlone) {
  const auto run = newRun();
  ASSERT_EQ(veldor_read_file(run.get(), exampleProblem().string().c_str()), 0);
  EXPECT_EQ(pageOf(run.get()), "") << "read but not analysed";
  ASSERT_EQ(veldor_analyse(run.get()), 0);
  veldor_point before{};
  ASSERT_EQ(veldor_get_points(run.get(), &before, 1), 1);

  const std::string page = pageOf(run.get());
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("data-point=\"1\""), std::string::npos);
  EXPECT_NE(page.find("2.282"), std::string::npos);  // the example's total, in inches
  EXPECT_NE(page.find("class=\"band\""), std::string::npos);

  veldor_point after{};
  ASSERT_EQ(veldor_get_points(run.get(), &after, 1), 1);
  EXPECT_EQ(after.total_settlement, before.total_settlement);
}

}  // namespace
