#include "html/report_page.h"

#include <gtest/gtest.h>

#include <string>

#include "html/page_data.h"

namespace veldor::html {
namespace {

bool holds(const std::string& page, const std::string& part) {
  return page.find(part) != std::string::npos;
}

int count(const std::string& page, const std::string& part) {
  int n = 0;
  for (std::size_t at = page.find(part); at != std::string::npos; at = page.find(part, at + 1)) ++n;
  return n;
}

// One point over two layers: layer 1 from 0 to 0.3 ft yields no 0.5 sublayer (0.3 has no whole
// foot and a fraction below 0.5); layer 2, 1.7 ft thick, yields 2 x 1 + 1 = 3 sublayers, stacked
// from the surface to 1.5 ft. The input gives soil to 2.0 ft, so 1.5 to 2.0 ft is not analysed.
PageData thinTopLayer() {
  PageData page;
  page.units = {"ft", "ksf", "kips", "in"};
  page.layers = {{1, 0.0f, 0.3f, false, 0.0f, 0.0f, 1, "CLAY"},
                 {2, 0.3f, 2.0f, true, 0.0f, 1.5f, 1, "CLAY"}};
  page.sublayers = {
      {0.0f, 0.5f, 0.03f, 1, 2}, {0.5f, 1.0f, 0.09f, 1, 2}, {1.0f, 1.5f, 0.15f, 1, 2}};
  PointView point;
  point.number = 1;
  point.total = 0.3f;
  point.averageStressIncrease = {1.0f, 0.9f, 0.8f};
  point.settlement = {0.1f, 0.1f, 0.1f};
  page.points = {point};
  return page;
}

TEST(ReportPageTest, ProfileBandsFollowTheSublayersAndMarkWhatNoneCovers) {
  const std::string page = reportPage(thinTopLayer());
  // Layer 1 has no band; layer 2 is the first drawn, in the first grey, on both panels.
  EXPECT_EQ(count(page, "class=\"layer layer-even\" data-top=\"0.00\" data-bottom=\"1.50\""), 2);
  EXPECT_FALSE(holds(page, "data-bottom=\"0.30\""));
  EXPECT_FALSE(holds(page, "class=\"layer layer-odd\""));
  EXPECT_EQ(count(page, "class=\"layer not-analysed\" data-top=\"1.50\" data-bottom=\"2.00\""), 2);
  EXPECT_TRUE(holds(page, ">not analysed</text>"));
  // The soil table gives both depths of each layer.
  EXPECT_TRUE(holds(page, "<td>0.00</td><td>0.30</td><td>none</td>"));
  EXPECT_TRUE(holds(page, "<td>0.30</td><td>2.00</td><td>0.00&ndash;1.50</td>"));
}

TEST(ReportPageTest, ProfileOfWholeLayersHasNoUnanalysedBand) {
  PageData page = thinTopLayer();
  page.layers = {{1, 0.0f, 1.5f, true, 0.0f, 1.5f, 1, "CLAY"}};
  page.sublayers = {
      {0.0f, 0.5f, 0.03f, 1, 1}, {0.5f, 1.0f, 0.09f, 1, 1}, {1.0f, 1.5f, 0.15f, 1, 1}};
  const std::string text = reportPage(page);
  EXPECT_EQ(count(text, "class=\"layer layer-even\" data-top=\"0.00\" data-bottom=\"1.50\""), 2);
  EXPECT_FALSE(holds(text, "class=\"layer not-analysed\""));
}

// The heading counts both kinds of notice, each named; the checks are listed with their text
// made safe for the page.
TEST(ReportPageTest, ChecksOfTheDataAreCountedAndListedBesideTheWarnings) {
  PageData page = thinTopLayer();
  page.warnings = {{1, 3, 1, 2.5f, 2.0f, WarningKind::kAboveRange}};
  page.findings = {{"area 1 (<A&B>)", "X LENGTH", "0 ft", "an area of no size adds nothing"},
                   {"pile 1", "", "", "its load reaches none of the settlement points"}};
  const std::string text = reportPage(page);
  EXPECT_TRUE(holds(text,
                    "<b><a href=\"#warnings\">Warnings</a>:</b> 1 &middot; "
                    "<b><a href=\"#checks\">Checks</a>:</b> 2</li>"));
  const std::size_t checks = text.find("<section id=\"checks\">");
  ASSERT_NE(checks, std::string::npos);
  EXPECT_LT(text.find("<section id=\"warnings\">"), checks);
  const std::string section = text.substr(checks, text.find("</section>", checks) - checks);
  EXPECT_EQ(count(section, "<tr><td"), 2);
  EXPECT_TRUE(holds(section, "<td class=\"text\">area 1 (&lt;A&amp;B&gt;)</td>"));
  EXPECT_TRUE(holds(section, "<td class=\"text\">pile 1</td><td class=\"text\"></td>"));

  page.findings.clear();
  const std::string none = reportPage(page);
  EXPECT_TRUE(holds(none, "<b><a href=\"#checks\">Checks</a>:</b> 0</li>"));
  EXPECT_FALSE(holds(none, "class=\"findings-table\""));
}

}  // namespace
}  // namespace veldor::html
