#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "html/isochrone_chart.h"
#include "html/page_data.h"
#include "html/report_page.h"
#include "html/settlement_time_chart.h"
#include "html/time_scale.h"
#include "html/time_table.h"
#include "small_site_page.h"

namespace veldor::html {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The value of the first attribute `name` after `mark`.
std::string attributeAfter(const std::string& text, const std::string& mark,
                           const std::string& name) {
  const std::size_t at = text.find(mark);
  if (at == std::string::npos) return "(no " + mark + ")";
  const std::size_t from = text.find(name + "=\"", at) + name.size() + 2;
  return text.substr(from, text.find('"', from) - from);
}

// The texts of the elements of class cls, in the order written.
std::vector<std::string> textsOf(const std::string& text, const std::string& cls) {
  std::vector<std::string> texts;
  const std::string mark = cls + "\"";
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
    const std::size_t from = text.find('>', at) + 1;
    texts.push_back(text.substr(from, text.find('<', from) - from));
  }
  return texts;
}

PointInTime settling(std::vector<double> settlement) {
  PointInTime point;
  point.finalPrimary = settlement.back();
  point.degree.assign(settlement.size(), 1.0);
  point.settlement = std::move(settlement);
  point.secondary.assign(point.settlement.size(), 0.0);
  return point;
}

// Point 1 settling 0, 50 and 100 mm at 1, 10 and 100 days, its primary consolidation then
// 0 %, 50 % and complete.
PageData settlingPage() {
  PageData page = smallSitePage();
  TimeView view;
  view.unit = "day";
  view.results.times = {1, 10, 100};
  PointInTime point = settling({0, 50, 100});
  point.degree = {0, 0.5, 1};
  view.results.points = {point};
  page.time = view;
  return page;
}

void addStage(TimeResults& results, double start, double end, int sign) {
  ++results.stageCount;
  results.stageStarts.push_back(start);
  results.stageEnds.push_back(end);
  results.stageSigns.push_back(sign);
}

// The plot spans x 72 to 552 px (480 px) and y 40 to 340 px (300 px).
TEST(TimeScale, MapsTimesLinearlyOrOnTheirLogarithm) {
  // Linear: ticks of about 100 / 6 round up to 20, so the axis runs 0 to 100 days and a day
  // is 4.8 px.
  const TimeScale linear = linearTimeScale({1, 10, 100}, 72, 552);
  EXPECT_FALSE(linear.logarithmic);
  EXPECT_DOUBLE_EQ(linear(1), 76.8);
  EXPECT_DOUBLE_EQ(linear(10), 120.0);
  EXPECT_DOUBLE_EQ(linear(100), 552.0);
  EXPECT_EQ(timeTicks(linear), (std::vector<double>{0, 20, 40, 60, 80, 100}));
  EXPECT_TRUE(minorTimeTicks(linear).empty());
  // Logarithmic over 0.5 to 60: the decades 0.1 to 100, three of 160 px each.
  const TimeScale log = logTimeScale({0.5, 60}, 72, 552);
  EXPECT_TRUE(log.logarithmic);
  EXPECT_DOUBLE_EQ(log.low, 0.1);
  EXPECT_DOUBLE_EQ(log.high, 100);
  EXPECT_NEAR(log(1), 232.0, 1e-9);
  EXPECT_NEAR(log(10), 392.0, 1e-9);
  EXPECT_NEAR(log(2), 232.0 + 160 * std::log10(2.0), 1e-9);  // 280.2
  EXPECT_DOUBLE_EQ(log(0), 72.0);  // before the axis can show: at its low end
  EXPECT_FALSE(log.shows(0));
  const std::vector<double> decades = timeTicks(log);
  ASSERT_EQ(decades.size(), 4u);
  for (std::size_t k = 0; k < decades.size(); ++k)
    EXPECT_NEAR(decades[k], std::pow(10.0, static_cast<double>(k) - 1), 1e-12);
  EXPECT_EQ(minorTimeTicks(log).size(), 24u);  // 2 to 9 in each of three decades
  // A single time still gets a decade.
  const TimeScale one = logTimeScale({10}, 72, 552);
  EXPECT_DOUBLE_EQ(one.low, 10);
  EXPECT_DOUBLE_EQ(one.high, 100);
}

TEST(TimeScale, LogarithmicBeyondTwoDecades) {
  struct Case {
    std::vector<double> times;
    bool log;
  };
  for (const Case& c : {Case{{1, 10, 100}, false}, Case{{1, 100.5}, true}, Case{{0, 0.5, 60}, true},
                        Case{{0, 5}, false}, Case{{}, false}, Case{{-1, 5}, false}}) {
    EXPECT_EQ(spansDecades(c.times), c.log) << c.times.size();
  }
}

TEST(TimeScale, TimesReadToThreeFigures) {
  struct Case {
    double time;
    const char* text;
  };
  for (const Case& c :
       {Case{0.3847, "0.385"}, Case{2.5, "2.5"}, Case{10, "10"}, Case{0, "0"}, Case{1234.6, "1235"},
        Case{0.001, "0.001"}, Case{kNever, "never"}, Case{std::nan(""), "-"}}) {
    EXPECT_EQ(timeText(c.time), c.text) << c.time;
  }
}

TEST(SettlementTimeChart, PointsFallWhereTheAxesPutThem) {
  const PageData page = settlingPage();
  // Linear: x = 72 + 4.8 t; y = 40 + 3 s (the settlement axis 0 to 100 mm in steps of 20).
  const std::string linear = settlementTimeChartSvg(page, false);
  EXPECT_EQ(attributeAfter(linear, "data-point=\"1\"", "points"),
            "76.8,40.0 120.0,190.0 552.0,340.0 ");
  EXPECT_EQ(textsOf(linear, "time-tick"),
            (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));
  EXPECT_TRUE(holds(linear, ">Time (days)</text>"));
  EXPECT_TRUE(holds(linear, ">Settlement (mm), downward</text>"));
  // Logarithmic over the decades 1 to 100: x = 72 + 240 log10 t, so the three times lie on one
  // straight line, drawn from its ends, with a dot at each.
  const std::string log = settlementTimeChartSvg(page, true);
  EXPECT_EQ(attributeAfter(log, "data-point=\"1\"", "points"), "72.0,40.0 552.0,340.0 ");
  EXPECT_TRUE(holds(log, "<circle class=\"time-marker\" cx=\"312.0\" cy=\"190.0\""));
  EXPECT_EQ(textsOf(log, "time-tick"), (std::vector<std::string>{"1", "10", "100"}));
  EXPECT_TRUE(holds(log, ">Time (days, logarithmic scale)</text>"));
  EXPECT_EQ(count(log, "minor-gridline"), 16);
}

TEST(SettlementTimeChart, StepsAreShadedOrHatchedAcrossTheirSpan) {
  PageData page = settlingPage();
  addStage(page.time->results, 0, 5, 1);     // x 72 to 96
  addStage(page.time->results, 20, 20, 1);   // at once: 2 px about x 168
  addStage(page.time->results, 50, 60, -1);  // x 312 to 360, hatched
  const std::string linear = settlementTimeChartSvg(page, false);
  EXPECT_TRUE(holds(linear,
                    "<rect class=\"stage loading\" data-start=\"0\" data-end=\"5\" x=\"72.0\" "
                    "y=\"40.0\" width=\"24.0\" height=\"300.0\"><title>Loading from 0 to 5 "
                    "days</title>"));
  EXPECT_TRUE(
      holds(linear, "data-start=\"20\" data-end=\"20\" x=\"167.0\" y=\"40.0\" width=\"2.0\""));
  EXPECT_TRUE(holds(linear,
                    "<rect class=\"stage unloading\" data-start=\"50\" data-end=\"60\" x=\"312.0\" "
                    "y=\"40.0\" width=\"48.0\" height=\"300.0\" "
                    "fill=\"url(#unloading-hatch-linear)\">"));
  EXPECT_TRUE(holds(linear, "<pattern id=\"unloading-hatch-linear\""));
  EXPECT_TRUE(holds(linear, ">loading step</text>"));
  EXPECT_TRUE(holds(linear, ">unloading step</text>"));
  // On the logarithmic axis (from 1 day) a load put on at 0 stands at the axis' start.
  const std::string log = settlementTimeChartSvg(page, true);
  EXPECT_TRUE(holds(log, "data-start=\"0\" data-end=\"5\" x=\"72.0\" y=\"40.0\" width=\"167.8\""));
  EXPECT_TRUE(holds(log, "fill=\"url(#unloading-hatch-log)\""));
}

TEST(SettlementTimeChart, LargestSettlingPointIsHeaviestAndNamedFirst) {
  PageData page = settlingPage();
  PointView second = page.points.front();
  page.points.front().number = 7;
  second.number = 9;
  page.points.push_back(second);
  page.time->results.points = {settling({0, 20, 30}), settling({0, 50, 100})};
  std::string svg = settlementTimeChartSvg(page, false);
  EXPECT_TRUE(holds(svg, "<g class=\"time-point largest\" data-point=\"9\" stroke=\"#111\""));
  EXPECT_TRUE(holds(svg, "<g class=\"time-point\" data-point=\"7\" stroke=\"#0072b2\""));
  EXPECT_TRUE(holds(svg, ">At 100 days (mm):</text>"));
  EXPECT_EQ(textsOf(svg, "time-legend-value"),
            (std::vector<std::string>{"Point 9: 100.000", "Point 7: 30.000"}));
  // Nine points: the eight that settle less are grey and named together.
  for (int k = 0; k < 7; ++k) {
    page.points.push_back(second);
    page.time->results.points.push_back(settling({0, 1, 2}));
  }
  svg = settlementTimeChartSvg(page, false);
  EXPECT_EQ(count(svg, "<g class=\"time-point other\""), 8);
  EXPECT_EQ(textsOf(svg, "time-legend-value"), (std::vector<std::string>{"Point 9: 100.000"}));
  EXPECT_TRUE(holds(svg, ">the other 8 points</text>"));
}

// Beneath the point, 0, 50 and 0 kPa at depths 0, 5 and 10 m: the depth axis runs 0 to 10 m
// (y = 40 + 30 d), the pressure axis 0 to 50 kPa (x = 72 + 9.6 u).
TEST(IsochroneChart, PressuresFallWhereTheAxesPutThem) {
  PageData page = settlingPage();
  page.layers = {{1, 0.0f, 10.0f, true, 0.0f, 10.0f, 1, "CLAY"}};
  page.time->depths = {0, 5, 10};
  page.time->isochroneTimes = {1, 2.5};
  page.time->results.points.front().isochrones = {{0, 50, 0}, {0, 25, 0}};
  const std::string svg = isochroneChartSvg(page);
  EXPECT_EQ(attributeAfter(svg, "data-time=\"1\"", "points"), "72.0,40.0 552.0,190.0 72.0,340.0 ");
  EXPECT_EQ(attributeAfter(svg, "data-time=\"2.5\"", "points"),
            "72.0,40.0 312.0,190.0 72.0,340.0 ");
  EXPECT_EQ(textsOf(svg, "isochrone-legend-value"), (std::vector<std::string>{"1", "2.5"}));
  EXPECT_TRUE(holds(svg, ">Time (days):</text>"));
  EXPECT_TRUE(holds(svg, ">Excess pore pressure (kPa)</text>"));
  EXPECT_TRUE(holds(svg, ">Depth (m)</text>"));
  page.time->isochroneTimes.clear();
  EXPECT_EQ(isochroneChartSvg(page), "");
}

TEST(TimeTable, RowsGiveSettlementsDegreeAndTimesToDegrees) {
  PageData page = settlingPage();
  page.time->degrees = {0.5, 0.999, 0.9};
  page.time->results.points.front().timeToDegree = {4.44444, kNever, std::nan("")};
  const std::string html = timeTable(page);
  EXPECT_TRUE(holds(html, "<th>50 %</th><th>99.9 %</th><th>90 %</th>"));
  EXPECT_TRUE(holds(html, "<th>1</th><th>10</th><th>100</th>"));
  EXPECT_TRUE(holds(html, ">Degree at 100 days (%)</th>"));
  EXPECT_TRUE(holds(html,
                    "<tr class=\"largest\"><td>1</td><td>100.000</td><td>0.000</td><td>50.000</td>"
                    "<td>100.000</td><td>100.0</td><td>4.44</td><td>never</td><td>-</td></tr>"));
  EXPECT_FALSE(holds(html, "of the"));
}

TEST(TimeTable, ManyTimesShowTwelveSpreadEvenly) {
  // 23 times: every second one; 100: every ninth (99 / 11).
  EXPECT_EQ(shownTimes(5), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  std::vector<std::size_t> every2, every9;
  for (std::size_t k = 0; k < 12; ++k) {
    every2.push_back(2 * k);
    every9.push_back(9 * k);
  }
  EXPECT_EQ(shownTimes(23), every2);
  EXPECT_EQ(shownTimes(100), every9);
  PageData page = settlingPage();
  TimeResults& r = page.time->results;
  r.times.clear();
  for (int t = 1; t <= 23; ++t) r.times.push_back(t);
  r.points.front() = settling(r.times);
  const std::string html = timeTable(page);
  EXPECT_TRUE(holds(html, "<th colspan=\"12\">Settlement (mm) at time (days)</th>"));
  EXPECT_TRUE(holds(html, "<th>1</th><th>3</th><th>5</th>"));
  EXPECT_TRUE(holds(html, "<th>21</th><th>23</th>"));
  EXPECT_TRUE(holds(html, "Settlement at 12 of the 23 times"));
}

TEST(TimePage, SectionChartsTimeOnTheAxisItsSpanWants) {
  PageData page = settlingPage();
  std::string html = reportPage(page);
  EXPECT_TRUE(holds(html, "<section id=\"time\"><h2>Settlement in time</h2>"));
  EXPECT_TRUE(holds(html, "<b><a href=\"#time\">Times</a>:</b> 3</li>"));
  EXPECT_EQ(count(html, "<svg class=\"time-chart\" data-axis=\"linear\""), 1);
  EXPECT_EQ(count(html, "<svg class=\"time-chart\""), 1);
  EXPECT_FALSE(holds(html, "type=\"radio\""));
  EXPECT_TRUE(holds(html, "<table class=\"time-table\">"));
  EXPECT_TRUE(holds(html, ".time-line {"));
  // Four decades: logarithmic first, the linear chart a choice away.
  page.time->results.times = {0.01, 1, 10, 100};
  page.time->results.points.front() = settling({0, 1, 50, 100});
  html = reportPage(page);
  EXPECT_EQ(count(html, "<svg class=\"time-chart\" data-axis=\"log\""), 1);
  EXPECT_EQ(count(html, "<svg class=\"time-chart\" data-axis=\"linear\""), 1);
  EXPECT_TRUE(holds(html, "id=\"time-axis-log\" checked>"));
  // Only degrees asked: no chart, the table.
  page.time->results.times.clear();
  page.time->results.points.front() = settling({100});
  page.time->results.points.front().settlement.clear();
  page.time->degrees = {0.9};
  page.time->results.points.front().timeToDegree = {3.0};
  html = reportPage(page);
  EXPECT_FALSE(holds(html, "<svg class=\"time-chart\""));
  EXPECT_TRUE(holds(html, "<td>1</td><td>100.000</td><td>3</td></tr>"));
}

// The page of a problem without time is the page written before time was charted, byte for
// byte (pages/small_site.html was written by that version).
TEST(TimePage, PageWithoutTimeIsAsBefore) {
  std::ifstream in(std::filesystem::path(VELDOR_TESTS_DIR) / "html/pages/small_site.html",
                   std::ios::binary);
  ASSERT_TRUE(in);
  std::ostringstream before;
  before << in.rdbuf();
  EXPECT_EQ(reportPage(smallSitePage()), before.str());
}

}  // namespace
}  // namespace veldor::html
