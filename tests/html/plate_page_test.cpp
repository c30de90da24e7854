// The settlement plates on the report page: a plate's chart puts its readings, the model, the
// fitted model and the final settlements where the axes say, its legend and tables give their
// values and the reasons for estimates not made, and a page without plates has no trace of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/page_data.h"
#include "html/plate_chart.h"
#include "html/plate_section.h"
#include "html/report_page.h"
#include "small_site_page.h"

namespace veldor::html {
namespace {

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

// Point 1 settling 0, 50 and 100 mm at 1, 10 and 100 days; plate SP-1 on it read 10, 60 and
// 90 mm then, the model 0, 50 and 100 mm there, a fit 9, 58 and 93 mm (residuals 1, 2 and -3),
// Asaoka's final 100 mm and the hyperbolic one 80 mm.
PageData platePage() {
  PageData page = smallSitePage();
  TimeView view;
  view.unit = "day";
  view.results.times = {1, 10, 100};
  PointInTime point;
  point.settlement = {0, 50, 100};
  view.results.points = {point};
  PlateInput input;
  input.id = "SP-1";
  input.readings = {{1, 10}, {10, 60}, {100, 90}};
  input.fitCurve = 1;
  PlateResult plate;
  plate.point = 1;
  plate.modelSettlement = {0, 50, 100};
  plate.asaoka.made = true;
  plate.asaoka.interval = 1;
  plate.asaoka.finalSettlement = 100;
  plate.hyperbolic.made = true;
  plate.hyperbolic.finalSettlement = 80;
  plate.hyperbolic.intercept = 0.0125;
  plate.hyperbolic.slope = 0.00113725;
  plate.fit.made = true;
  plate.fit.converged = true;
  plate.fit.iterations = 6;
  plate.fit.residuals = {1, 2, -3};
  plate.fit.settlement = {9, 58, 93};
  plate.fit.rootMeanSquareError = 2.160247;
  plate.fit.values = {{"rate_factor", 1.0, 1.6, 0.05, "consolidation_coefficient", 2.0, 3.2},
                      {"compressibility_factor", 1.0, 0.85, 0.01, "", 0.0, 0.0}};
  view.plates = {input};
  view.results.plates = {plate};
  page.time = view;
  return page;
}

TEST(PlateChart, ReadingsCurvesAndFinalsFallWhereTheAxesPutThem) {
  // Linear: the axis runs 0 to 100 days, x = 72 + 4.8 t; the settlement axis 0 to 100 mm in
  // steps of 20 downward, y = 40 + 3 s.
  const std::string svg = plateChartSvg(platePage(), 0, false);
  EXPECT_TRUE(holds(svg, "<circle class=\"plate-reading\" cx=\"76.8\" cy=\"70.0\""));
  EXPECT_TRUE(holds(svg, "<circle class=\"plate-reading\" cx=\"120.0\" cy=\"220.0\""));
  EXPECT_TRUE(holds(svg, "<circle class=\"plate-reading\" cx=\"552.0\" cy=\"310.0\""));
  // The model and the fit each once at a time where a reading falls on one of the answer's.
  EXPECT_EQ(attributeAfter(svg, "class=\"plate-model\"", "points"),
            "76.8,40.0 120.0,190.0 552.0,340.0 ");
  EXPECT_EQ(attributeAfter(svg, "class=\"plate-fitted\"", "points"),
            "76.8,67.0 120.0,214.0 552.0,319.0 ");
  EXPECT_EQ(attributeAfter(svg, "plate-final asaoka", "d"), "M72.0 340.0H552.0");
  EXPECT_EQ(attributeAfter(svg, "plate-final hyperbolic", "d"), "M72.0 280.0H552.0");
  for (const char* entry : {">reading: 90.000<", ">model: 100.000<", ">fitted: 93.000<",
                            ">Asaoka: 100.000<", ">hyperbolic: 80.000<"})
    EXPECT_TRUE(holds(svg, entry)) << entry;
  EXPECT_TRUE(holds(svg, ">At 100 days (mm):<"));
}

TEST(PlateChart, WhatWasNotMadeIsNotDrawn) {
  PageData page = platePage();
  PlateResult& plate = page.time->results.plates[0];
  plate.asaoka = {};
  plate.asaoka.reason = "fewer than 3 readings at the interval";
  plate.hyperbolic = {};
  plate.fit = {};
  plate.fit.reason = "the readings are <3 & flat";
  const std::string svg = plateChartSvg(page, 0, false);
  EXPECT_FALSE(holds(svg, "plate-final"));
  EXPECT_FALSE(holds(svg, "plate-fitted"));
  EXPECT_FALSE(holds(svg, "Final settlement"));
  EXPECT_EQ(count(svg, "<circle class=\"plate-reading\""), 4);  // three and the legend's
  const std::string section = plateSection(page);
  EXPECT_EQ(count(section, "<tr class=\"not-made\">"), 2);
  EXPECT_TRUE(holds(section, "not made: fewer than 3 readings at the interval</td>"));
  EXPECT_TRUE(holds(section, "No fit of soil 1: the readings are &lt;3 &amp; flat</p>"));
}

TEST(PlateSection, TablesGiveTheEstimatesAndTheFittedValues) {
  const std::string html = reportPage(platePage());
  EXPECT_TRUE(holds(html, "<section id=\"plates\"><h2>Settlement plates</h2>"));
  EXPECT_TRUE(holds(html, "<h3>Plate SP-1 at point 1</h3>"));
  EXPECT_TRUE(holds(html, "<td>Asaoka's, every 1 day from 0 days</td><td>100.000</td>"));
  EXPECT_TRUE(holds(html, "<td>Hyperbolic, from 0 days</td><td>80.000</td>"));
  // Coefficients to four significant figures, however small.
  EXPECT_TRUE(holds(html, ", a = 0.01250, b = 0.001137, r<sup>2</sup> = "));
  EXPECT_TRUE(holds(html,
                    "<tr><td>rate_factor</td><td>1.0000</td><td>1.6000</td><td>0.0500</td>"
                    "<td>consolidation_coefficient</td><td>2.000000</td><td>3.200000</td></tr>"));
  EXPECT_TRUE(holds(html,
                    "<tr><td>compressibility_factor</td><td>1.0000</td><td>0.8500</td>"
                    "<td>0.0100</td><td>-</td><td>-</td><td>-</td></tr>"));
  EXPECT_TRUE(holds(html, "Converged in 6 iterations; root-mean-square residual 2.160 mm."));
  // Two decades (1 to 100 days) read on a linear axis alone.
  EXPECT_EQ(count(html, "<svg class=\"plate-chart\" data-axis=\"linear\""), 1);
  EXPECT_FALSE(holds(html, "plate-1-axis"));
  EXPECT_TRUE(holds(html, ".plate-reading {"));
}

TEST(PlateSection, ReadingsOverMoreThanTwoDecadesChooseTheirAxis) {
  PageData page = platePage();
  page.time->plates[0].readings.front().time = 0.1;
  const std::string html = plateSection(page);
  EXPECT_EQ(count(html, "<svg class=\"plate-chart\" data-axis=\"log\""), 1);
  EXPECT_EQ(count(html, "<svg class=\"plate-chart\" data-axis=\"linear\""), 1);
  EXPECT_TRUE(holds(html, "id=\"plate-1-axis-log\" checked>"));
  EXPECT_TRUE(holds(html, "id=\"plate-1-axis-linear\">"));
}

TEST(PlateSection, PageWithoutPlatesHasNoTraceOfThem) {
  PageData page = platePage();
  page.time->plates.clear();
  page.time->results.plates.clear();
  const std::string html = reportPage(page);
  EXPECT_FALSE(holds(html, "plate"));
  EXPECT_TRUE(holds(html, "<section id=\"time\">"));
}

}  // namespace
}  // namespace veldor::html
