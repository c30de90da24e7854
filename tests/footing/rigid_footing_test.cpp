#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/analyse_problem.h"
#include "footing/footing_cells.h"
#include "support/string_output.h"

namespace {

using namespace veldor;

// 12 m of soil on a linear constrained modulus of 10 MPa (curve 1) or a normally consolidated
// clay (curve 2: Cc 0.4, e0 1.0), dry, 18 kN/m3, in S.I. units.
Problem site(std::int32_t curve = 1) {
  Problem problem;
  problem.unitSystem = kSiAbsolute;
  problem.layers.push_back({1, 12.0f, 18.0f, curve, 1.0f});
  CurveInput linear;
  linear.number = 1;
  linear.model = kConstrainedModulus;
  linear.constrainedModulus = 10000.0;
  CurveInput clay;
  clay.number = 2;
  clay.model = kCompressionIndices;
  clay.compressionIndex = 0.4;
  clay.recompressionIndex = 0.05;
  clay.voidRatio = 1.0;
  problem.curves = {linear, clay};
  return problem;
}

AreaInput rectangle(float x, float y, float b, float l, float pressure, std::int32_t rigid,
                    float slope = 0.0f) {
  AreaInput area;
  area.id = rigid == 1 ? "R" : "F";
  area.x = x;
  area.y = y;
  area.xLength = b;
  area.yLength = l;
  area.slope = slope;
  area.load = pressure;
  area.rigid = rigid;
  return area;
}

AreaInput circle(float diameter, float pressure, std::int32_t rigid) {
  AreaInput area = rectangle(0.0f, 0.0f, diameter, diameter, pressure, rigid);
  area.shape = kCircle;
  return area;
}

// Runs the problem through the engine; the settlement points are (x, y) pairs.
ProblemData analysed(Problem problem, const std::vector<std::array<float, 2>>& points) {
  for (std::size_t i = 0; i < points.size(); ++i)
    problem.points.push_back({static_cast<std::int32_t>(i + 1), points[i][0], points[i][1], 1});
  ProblemData data;
  veldor::testing::CapturedRun run;
  std::vector<Issue> issues;
  EXPECT_FALSE(prepareProblem(problem, data, run.outputs, issues));
  EXPECT_FALSE(analyseReadProblem(data, run.outputs));
  return data;
}

double forceOf(const RigidFooting& footing) {
  double force = 0.0;
  for (const ContactCell& cell : footing.cells) force += cell.pressure * cell.area;
  return force;
}

TEST(FootingCellsTest, CellsTileTheRectangleAndTheInscribedPolygon) {
  LoadedArea area{};
  area.shape = kRectangle;
  area.x = 3.0f;
  area.y = -2.0f;
  area.xLength = 6.0f;
  area.yLength = 2.0f;
  area.slope = 0.5f;
  const std::vector<ContactCell> rectangleCells = footingCells(area);
  // 12 across the 2 m side, 24 (at most) along the 6 m one.
  ASSERT_EQ(rectangleCells.size(), 12u * 24u);
  double total = 0.0;
  double momentX = 0.0;
  for (const ContactCell& cell : rectangleCells) {
    total += cell.area;
    momentX += cell.area * (cell.centre.x - 3.0);
  }
  EXPECT_NEAR(total, 12.0, 1e-12);
  EXPECT_NEAR(momentX, 0.0, 1e-12);

  area.shape = kCircle;
  area.xLength = 4.0f;
  const std::vector<ContactCell> circleCells = footingCells(area);
  ASSERT_EQ(circleCells.size(), 6u * 16u);
  total = 0.0;
  for (const ContactCell& cell : circleCells) total += cell.area;
  // The regular 64-gon inscribed in a circle of radius 2: n r^2 sin(2 pi / n) / 2.
  EXPECT_NEAR(total, 32.0 * 4.0 * std::sin(2.0 * std::numbers::pi / 64.0), 1e-12);
}

// A rigid square carries its load, settles uniformly and does not tilt; its settlement is the
// flexible one at the characteristic point, 0.37 B and 0.37 L from the centre (Grasshoff
// 1955; Kany 1959), to the few percent that rule is known to hold to.
TEST(RigidFootingTest, SquareCarriesItsLoadSettlesAsAPlaneAtTheCharacteristicPoint) {
  Problem problem = site();
  problem.areas = {rectangle(0.0f, 0.0f, 4.0f, 4.0f, 100.0f, 1)};
  const RigidFooting footing = analysed(problem, {}).rigidFootings.at(0);
  EXPECT_NEAR(forceOf(footing), 1600.0, 1e-9);
  EXPECT_LE(footing.misfit, 1e-6 * footing.settlement);
  EXPECT_NEAR(footing.tiltX, 0.0, 1e-12);
  EXPECT_NEAR(footing.tiltY, 0.0, 1e-12);
  // Settlement points at the centres of a corner cell, an edge cell and a middle cell (of 12
  // x 12) settle by the footing's settlement: the ordinary settlement pass beneath them sees
  // the pressures found.
  std::vector<std::array<float, 2>> centres;
  for (const std::size_t cell : {0u, 6u, 12u * 6u + 6u}) {
    centres.push_back({static_cast<float>(footing.cells[cell].centre.x),
                       static_cast<float>(footing.cells[cell].centre.y)});
  }
  const ProblemData rigid = analysed(problem, centres);
  for (std::int32_t p = 1; p <= 3; ++p)
    EXPECT_NEAR(rigid.preciseTotalSettlement[p], footing.settlement, 2e-6 * footing.settlement);
  // The pressure rises toward the edges and most at the corners.
  EXPECT_GT(footing.cells.front().pressure, footing.cells[12 * 6 + 6].pressure);

  problem.areas[0].rigid = 0;
  const ProblemData flexible = analysed(problem, {{1.48f, 1.48f}, {0.0f, 0.0f}});
  EXPECT_NEAR(footing.settlement / flexible.preciseTotalSettlement[1], 1.0, 0.03);
  EXPECT_LT(footing.settlement, flexible.preciseTotalSettlement[2]);
}

// A rigid circle: the flexible settlement at 0.845 R (Grasshoff 1955).
TEST(RigidFootingTest, CircleSettlesAsTheFlexibleOneAtTheCharacteristicRadius) {
  Problem problem = site();
  problem.areas = {circle(4.0f, 100.0f, 1)};
  const ProblemData rigid = analysed(problem, {});
  const RigidFooting& footing = rigid.rigidFootings.at(0);
  EXPECT_NEAR(forceOf(footing), 100.0 * std::numbers::pi * 4.0, 1e-9);
  EXPECT_NEAR(footing.tiltX, 0.0, 1e-12);
  EXPECT_NEAR(footing.tiltY, 0.0, 1e-12);
  problem.areas[0].rigid = 0;
  const ProblemData flexible = analysed(problem, {{0.845f * 2.0f, 0.0f}});
  EXPECT_NEAR(footing.settlement / flexible.preciseTotalSettlement[1], 1.0, 0.03);
}

// Beside a loaded area to its east, a rigid footing tilts east and leans its pressure west,
// holding its load's moment about its centre at zero; on a clay the search takes several steps.
TEST(RigidFootingTest, NeighbouringLoadTiltsTheFootingOnANonlinearClay) {
  Problem problem = site(2);
  problem.areas = {rectangle(0.0f, 0.0f, 3.0f, 3.0f, 80.0f, 1),
                   rectangle(4.0f, 0.0f, 3.0f, 3.0f, 120.0f, 0)};
  const ProblemData data = analysed(problem, {});
  const RigidFooting& footing = data.rigidFootings.at(0);
  EXPECT_GT(footing.iterations, 1);
  EXPECT_LE(footing.misfit, 1e-6 * footing.settlement);
  EXPECT_GT(footing.tiltX, 0.0);
  EXPECT_NEAR(footing.tiltY, 0.0, 1e-12);
  double moment = 0.0;
  for (const ContactCell& cell : footing.cells) moment += cell.pressure * cell.area * cell.centre.x;
  EXPECT_NEAR(forceOf(footing), 720.0, 1e-9);
  EXPECT_NEAR(moment, 0.0, 1e-9);
}

// Turning a footing about its centre changes neither its settlement nor its pressures' sum.
TEST(RigidFootingTest, TurnedFootingSettlesAlike) {
  Problem problem = site(2);
  problem.areas = {rectangle(5.0f, 5.0f, 2.0f, 5.0f, 90.0f, 1)};
  const double straight = analysed(problem, {}).rigidFootings.at(0).settlement;
  problem.areas[0].slope = 1.0f;  // 45 degrees
  const RigidFooting turned = analysed(problem, {}).rigidFootings.at(0);
  EXPECT_NEAR(turned.settlement, straight, 1e-9 * straight);
  EXPECT_NEAR(std::hypot(turned.tiltX, turned.tiltY), 0.0, 1e-12);
}

// A footing pulling up on a normally consolidated clay takes the soil past zero effective
// stress beneath it (4.5 kPa at the first sublayer's centre, 0.25 m down, against a pull of
// 200 kPa): the run stops naming the footing, its area and the sublayer.
TEST(RigidFootingTest, SoilWithoutAValueBeneathStopsNamingTheFooting) {
  Problem problem = site(2);
  problem.areas = {rectangle(0.0f, 0.0f, 3.0f, 3.0f, -200.0f, 1)};
  problem.points.push_back({1, 0.0f, 0.0f, 1});
  ProblemData data;
  veldor::testing::CapturedRun run;
  std::vector<Issue> issues;
  ASSERT_FALSE(prepareProblem(problem, data, run.outputs, issues));
  const RunStop stop = analyseReadProblem(data, run.outputs);
  EXPECT_EQ(stop.status, 15);
  EXPECT_EQ(stop.record, "RIGID FOOTING 1 (AREA 1, ID R)");
  EXPECT_NE(stop.what.find("HAS NO VALUE IN SUBLAYER 1"), std::string::npos) << stop.what;
}

}  // namespace
