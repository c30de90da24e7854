#include "html/stress_state_chart.h"

#include <gtest/gtest.h>

#include <string>

#include "html/page_data.h"
#include "html/report_page.h"

namespace veldor::html {
namespace {

bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The points attribute of the first element of class cls.
std::string pointsOf(const std::string& svg, const std::string& cls) {
  const std::size_t at = svg.find("class=\"" + cls + "\"");
  if (at == std::string::npos) return "(no " + cls + ")";
  const std::size_t start = svg.find("points=\"", at) + 8;
  return svg.substr(start, svg.find('"', start) - start);
}

// Four 1 m sublayers (centres 0.5 to 3.5 m) in two 2 m layers of unit weight 18 and 20 kN/m3,
// the water table at 1 m and water of 10 kN/m3:
//   sv0 = 9, 27, 36 + 10 = 46, 66; u0 = 0, 5, 15, 25; s'v0 = 9, 22, 31, 41 kPa.
// The clay below 2 m is overconsolidated: s'p = 45 and 55 kPa. The first sublayer is unloaded
// by 4 kPa, the others loaded: s'f = 5, 30, 50, 60.
// Axes by hand: depth 0 to 4 m (ticks of 1 m) on y = 34 + 85 z; stress 0 to 80 kPa (ticks of
// 20 up from the largest value, 66) on x = 64 + 6 v.
PageData twoLayerSite() {
  PageData page;
  page.units = {"m", "kPa", "kN", "mm"};
  page.layers = {{1, 0.0f, 2.0f, true, 0.0f, 2.0f, 1, "SAND"},
                 {2, 2.0f, 4.0f, true, 2.0f, 4.0f, 2, "CLAY"}};
  page.sublayers = {{0.0f, 1.0f, 9.0f, 1, 1},
                    {1.0f, 2.0f, 27.0f, 1, 1},
                    {2.0f, 3.0f, 46.0f, 2, 2},
                    {3.0f, 4.0f, 66.0f, 2, 2}};
  PointView point;
  point.number = 3;
  point.averageStressIncrease = {-4.0f, 8.0f, 19.0f, 19.0f};
  point.settlement = {-0.5f, 1.0f, 2.0f, 2.0f};
  point.stressStates = {{0.5, 1.0, 9.0, 0.0, 9.0, 9.0, 5.0},
                        {1.5, 1.0, 27.0, 5.0, 22.0, 22.0, 30.0},
                        {2.5, 1.0, 46.0, 15.0, 31.0, 45.0, 50.0},
                        {3.5, 1.0, 66.0, 25.0, 41.0, 55.0, 60.0}};
  page.points = {point};
  return page;
}

// Each line through the sublayer centres, at the pixels of the hand-made axes. A vertex that
// lies on the straight line between its neighbours is left out: u0 is straight below the water
// table, so only its kink at 1.5 m stays between the ends.
TEST(StressStateChart, LinesPassThroughTheSublayerCentresOnTheAxisScale) {
  const std::string svg = stressStateChartSvg(twoLayerSite(), twoLayerSite().points[0]);
  EXPECT_EQ(pointsOf(svg, "total-stress-line"), "118.0,76.5 226.0,161.5 340.0,246.5 460.0,331.5 ");
  EXPECT_EQ(pointsOf(svg, "pore-pressure-line"), "64.0,76.5 94.0,161.5 214.0,331.5 ");
  EXPECT_EQ(pointsOf(svg, "effective-stress-line"),
            "118.0,76.5 196.0,161.5 250.0,246.5 310.0,331.5 ");
  EXPECT_EQ(pointsOf(svg, "final-stress-line"), "94.0,76.5 244.0,161.5 364.0,246.5 424.0,331.5 ");
  // The preconsolidation pressure only in the clay, where it stands apart from s'v0.
  EXPECT_EQ(pointsOf(svg, "preconsolidation-line"), "334.0,246.5 394.0,331.5 ");
  // The axes: 80 kPa at the right edge, 4 m at the bottom, in the page's units.
  EXPECT_TRUE(holds(svg, "<line class=\"gridline\" x1=\"544.0\" y1=\"34.0\" x2=\"544.0\""));
  EXPECT_TRUE(holds(svg, "text-anchor=\"end\">4</text>"));
  EXPECT_TRUE(holds(svg, ">Stress (kPa)</text>"));
  EXPECT_TRUE(holds(svg, ">Depth (m)</text>"));
  EXPECT_TRUE(holds(svg, "class=\"stress-state-chart\" data-point=\"3\""));
}

// The unloaded sublayer (s'f 5 below s'v0 9, from 0 to 1 m) is shaded between the two across
// its whole thickness: x from 94 to 118, y from 34 to 119; the legend names it.
TEST(StressStateChart, UnloadedSublayersAreShadedBetweenTheStressInPlaceAndTheFinal) {
  const PageData page = twoLayerSite();
  const std::string svg = stressStateChartSvg(page, page.points[0]);
  EXPECT_TRUE(holds(svg, "data-unloaded=\"1\""));
  EXPECT_TRUE(holds(svg,
                    "<polygon class=\"unloaded\" data-top=\"0.00\" data-bottom=\"1.00\" "
                    "points=\"118.0,34.0 118.0,119.0 94.0,119.0 94.0,34.0 \"/>"));
  EXPECT_TRUE(holds(svg, "unloaded: \u03c3\u2032f below \u03c3\u2032v0"));

  PageData loaded = page;
  loaded.points[0].stressStates[0].finalEffectiveStress = 12.0;
  const std::string none = stressStateChartSvg(loaded, loaded.points[0]);
  EXPECT_TRUE(holds(none, "data-unloaded=\"0\""));
  EXPECT_FALSE(holds(none, "class=\"unloaded\""));
}

// The preconsolidation pressure is drawn where it differs from s'v0: a run of sublayers as a
// line through their centres, a lone sublayer across its thickness (2 to 3 m: y 204 to 289 at
// 45 kPa: x 334), and not at all, nor in the legend, where it never differs.
TEST(StressStateChart, PreconsolidationIsDrawnOnlyWhereItStandsApart) {
  PageData page = twoLayerSite();
  page.points[0].stressStates[3].preconsolidation = 41.0;
  const std::string lone = stressStateChartSvg(page, page.points[0]);
  EXPECT_TRUE(holds(lone,
                    "<line class=\"preconsolidation-line\" x1=\"334.0\" y1=\"204.0\" "
                    "x2=\"334.0\" y2=\"289.0\"/>"));
  EXPECT_FALSE(holds(lone, "<polyline class=\"preconsolidation-line\""));

  page.points[0].stressStates[2].preconsolidation = 31.0;
  const std::string none = stressStateChartSvg(page, page.points[0]);
  EXPECT_FALSE(holds(none, "preconsolidation-line"));
  EXPECT_FALSE(holds(none, "preconsolidation</text>"));
}

// A point with stresses gets the chart in its figure after the profile, and the page its
// style; a page without any (a soil of curves alone) has neither.
TEST(StressStateChart, StandsInThePointsFigureOnlyForASoilDescribedByModels) {
  PageData page = twoLayerSite();
  const std::string described = reportPage(page);
  const std::size_t figure = described.find("<figure class=\"profile\" id=\"profile-3\">");
  ASSERT_NE(figure, std::string::npos);
  const std::size_t profile = described.find("<svg class=\"profile-chart\"", figure);
  const std::size_t stresses = described.find("<svg class=\"stress-state-chart\"", figure);
  ASSERT_NE(stresses, std::string::npos);
  EXPECT_LT(profile, stresses);
  EXPECT_LT(stresses, described.find("</figure>", figure));
  EXPECT_TRUE(holds(described, ".final-stress-line {"));

  page.points[0].stressStates.clear();
  const std::string curves = reportPage(page);
  EXPECT_EQ(stressStateChartSvg(page, page.points[0]), "");
  EXPECT_FALSE(holds(curves, "stress-state"));
  EXPECT_FALSE(holds(curves, "final-stress-line"));
}

}  // namespace
}  // namespace veldor::html
