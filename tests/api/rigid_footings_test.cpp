#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "api_support.h"
#include "schema_validator.h"
#include "support/scratch_directory.h"

namespace {

using namespace veldor::testing;
using nlohmann::json;

// 12 m of soil on a constrained modulus of 10 MPa, dry, 18 kN/m3, in S.I. units, with the
// given areas and one point at the origin.
std::string site(const std::string& areas) {
  return R"({"format": "veldor-problem", "version": 1, "title": ["RIGID", ""],
    "unit_system": "SI",
    "layers": [{"number": 1, "depth_to_bottom": 12, "unit_weight": 18, "curve": 1,
                "thickness_factor": 1}],
    "curves": [{"number": 1, "title": "M 10 MPA", "slope_percent": 0,
                "model": "constrained_modulus", "constrained_modulus": 10000}],
    "points": [{"number": 1, "x": 0, "y": 0, "start_layer": 1}],
    "areas": [)" +
         areas + "]}";
}

std::string area(const char* id, const char* shape, double x, double y, double size,
                 double pressure, bool rigid) {
  std::ostringstream text;
  text << R"({"id": ")" << id << R"(", "shape": ")" << shape << R"(", "x": )" << x << R"(, "y": )"
       << y << R"(, "x_length": )" << size << R"(, "y_length": )" << size
       << R"(, "slope": 0, "loading": )" << pressure << R"(, "elevation": 0, "rigid": )"
       << (rigid ? "true" : "false") << "}";
  return text.str();
}

// A rigid 4 m square of 100 kPa at the origin, a flexible 4 m square of 150 kPa 2 m off its +X
// edge, and a rigid circle of 4 m diameter and 100 kPa 30 m off on the other side, whose
// identifier holds a comma: all symmetric about the X axis.
const std::string kBesideANeighbour = site(area("SQ", "rectangle", 0, 0, 4, 100, true) + ", " +
                                           area("NB", "rectangle", 6, 0, 4, 150, false) + ", " +
                                           area("T,K", "circle", -30, 0, 4, 100, true));

RunHandle analysed(const std::string& document) {
  RunHandle run = newRun();
  EXPECT_EQ(veldor_read_problem_json_text(run.get(), document.data(), document.size()), 0);
  EXPECT_EQ(veldor_analyse(run.get()), 0);
  return run;
}

std::vector<veldor_rigid_footing> footingsOf(const veldor_run* run) {
  std::vector<veldor_rigid_footing> footings(veldor_get_rigid_footings(run, nullptr, 0));
  veldor_get_rigid_footings(run, footings.data(), static_cast<std::int32_t>(footings.size()));
  return footings;
}

std::vector<veldor_contact_cell> cellsOf(const veldor_run* run, std::int32_t footing) {
  std::vector<veldor_contact_cell> cells(veldor_get_contact_cells(run, footing, nullptr, 0));
  veldor_get_contact_cells(run, footing, cells.data(), static_cast<std::int32_t>(cells.size()));
  return cells;
}

double forceOf(const std::vector<veldor_contact_cell>& cells) {
  double force = 0.0;
  for (const veldor_contact_cell& cell : cells) force += cell.pressure * cell.area;
  return force;
}

double parsed(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The count, as a host asks for it without a buffer.
std::int32_t summaryCount(const veldor_run* run) {
  return veldor_get_rigid_footings(run, nullptr, 0);
}

// The getters follow the array convention: the count for NULL and 0, at most `capacity`
// records copied, 0 for an index that names no footing and for a NULL handle, and nothing
// until an analysis completes, nor after a change to the problem.
TEST(RigidFootingsTest, GettersCountCopyAndWaitForTheAnalysis) {
  RunHandle run = newRun();
  EXPECT_EQ(veldor_get_rigid_footings(run.get(), nullptr, 0), 0);
  EXPECT_EQ(veldor_get_rigid_footings(nullptr, nullptr, 0), 0);
  ASSERT_EQ(
      veldor_read_problem_json_text(run.get(), kBesideANeighbour.data(), kBesideANeighbour.size()),
      0);
  EXPECT_EQ(veldor_get_rigid_footings(run.get(), nullptr, 0), 0);  // read, not analysed
  EXPECT_EQ(veldor_get_contact_cells(run.get(), 1, nullptr, 0), 0);
  EXPECT_EQ(summaryCount(run.get()), 0);

  ASSERT_EQ(veldor_analyse(run.get()), 0);
  EXPECT_EQ(summaryCount(run.get()), 2);
  veldor_rigid_footing records[2]{};
  records[1].area = -7;  // untouched beyond the capacity
  EXPECT_EQ(veldor_get_rigid_footings(run.get(), records, 1), 2);
  EXPECT_EQ(records[0].area, 1);
  EXPECT_EQ(records[1].area, -7);
  const std::vector<veldor_rigid_footing> footings = footingsOf(run.get());
  ASSERT_EQ(footings.size(), 2u);
  EXPECT_EQ(footings[1].area, 3);  // the flexible neighbour is area 2
  // The subdivision of docs/rigid_footings.md: 12 x 12 cells on a square, 6 rings of 16
  // sectors on a circle.
  EXPECT_EQ(footings[0].cell_count, 144);
  EXPECT_EQ(footings[0].cells_per_row, 12);
  EXPECT_EQ(footings[1].cell_count, 96);
  EXPECT_EQ(footings[1].cells_per_row, 16);
  for (std::int32_t f = 1; f <= 2; ++f)
    EXPECT_EQ(veldor_get_contact_cells(run.get(), f, nullptr, 0), footings[f - 1].cell_count);
  veldor_contact_cell cell{};
  cell.pressure = -1.0;
  EXPECT_EQ(veldor_get_contact_cells(run.get(), 1, &cell, 0), 144);
  EXPECT_EQ(cell.pressure, -1.0);
  for (const std::int32_t nothing : {0, 3, -1})
    EXPECT_EQ(veldor_get_contact_cells(run.get(), nothing, &cell, 1), 0) << nothing;
  EXPECT_EQ(veldor_get_contact_cells(nullptr, 1, &cell, 1), 0);

  // A changed pressure discards the results until the next analysis.
  ASSERT_EQ(veldor_set_value(run.get(), VELDOR_AREA, 1, VELDOR_AREA_LOADING, 120.0), 0);
  EXPECT_EQ(veldor_get_rigid_footings(run.get(), nullptr, 0), 0);
  EXPECT_EQ(veldor_get_contact_cells(run.get(), 1, nullptr, 0), 0);
  EXPECT_EQ(summaryCount(run.get()), 0);
  ASSERT_EQ(veldor_analyse(run.get()), 0);
  // 120 kPa on 4 m x 4 m.
  EXPECT_NEAR(forceOf(cellsOf(run.get(), 1)), 1920.0, 1920.0 * 1e-9);
}

// The cells tile the footing and carry its load: 100 kPa x 4 m x 4 m = 1600 kN on the
// square; on the circle 100 kPa x pi 2^2 = 1256.64 kN over the cells, which tile the regular
// 64-gon inscribed in it, of area 32 R^2 sin(2 pi / 64). The square, pulled down at its +X
// side by its neighbour, tilts toward +X, but not along Y (the problem is symmetric about
// the X axis), and carries its load through its centre: no moment about it. The circle leans
// toward the loads at +X too.
TEST(RigidFootingsTest, PressuresCarryTheLoadThroughTheCentre) {
  RunHandle run = analysed(kBesideANeighbour);
  const std::vector<veldor_rigid_footing> footings = footingsOf(run.get());
  ASSERT_EQ(footings.size(), 2u);
  const std::vector<veldor_contact_cell> square = cellsOf(run.get(), 1);
  const std::vector<veldor_contact_cell> circle = cellsOf(run.get(), 2);

  double squareArea = 0.0;
  double momentAboutY = 0.0;
  double momentAboutX = 0.0;
  for (const veldor_contact_cell& cell : square) {
    squareArea += cell.area;
    momentAboutY += cell.pressure * cell.area * cell.x;
    momentAboutX += cell.pressure * cell.area * cell.y;
    EXPECT_LT(std::fabs(cell.x), 2.0);
    EXPECT_LT(std::fabs(cell.y), 2.0);
  }
  EXPECT_NEAR(squareArea, 16.0, 1e-12);
  EXPECT_NEAR(forceOf(square), 1600.0, 1600.0 * 1e-9);
  EXPECT_NEAR(momentAboutY, 0.0, 1600.0 * 4.0 * 1e-9);
  EXPECT_NEAR(momentAboutX, 0.0, 1600.0 * 4.0 * 1e-9);
  EXPECT_GT(footings[0].tilt_x, 0.0);
  EXPECT_NEAR(footings[0].tilt_y, 0.0, 1e-10);
  EXPECT_GT(footings[0].settlement, 0.0);

  double circleArea = 0.0;
  for (const veldor_contact_cell& cell : circle) {
    circleArea += cell.area;
    EXPECT_LT(std::hypot(cell.x + 30.0, cell.y), 2.0);
  }
  EXPECT_GT(footings[1].tilt_x, 0.0);
  EXPECT_NEAR(footings[1].tilt_y, 0.0, 1e-10);
  EXPECT_NEAR(circleArea, 32.0 * 4.0 * std::sin(2.0 * std::numbers::pi / 64.0), 1e-9);
  EXPECT_NEAR(forceOf(circle), 100.0 * std::numbers::pi * 4.0, 1256.64 * 1e-9);
}

// A square alone, centred, settles level; its contact pressure is symmetric and rises from
// the middle to the corners, as beneath a rigid footing on an elastic ground.
TEST(RigidFootingsTest, ACentredSquareAloneDoesNotTilt) {
  RunHandle run = analysed(site(area("SQ", "rectangle", 0, 0, 4, 100, true)));
  const std::vector<veldor_rigid_footing> footings = footingsOf(run.get());
  ASSERT_EQ(footings.size(), 1u);
  EXPECT_NEAR(footings[0].tilt_x, 0.0, 1e-12);
  EXPECT_NEAR(footings[0].tilt_y, 0.0, 1e-12);
  const std::vector<veldor_contact_cell> cells = cellsOf(run.get(), 1);
  ASSERT_EQ(cells.size(), 144u);
  // Row by row from the -y edge, each from the -x edge: cell 0 and 143 are opposite corners,
  // 11 and 132 the other two; 66 and 77 lie next to the centre.
  EXPECT_NEAR(cells[0].pressure, cells[143].pressure, 1e-9 * cells[0].pressure);
  EXPECT_NEAR(cells[11].pressure, cells[132].pressure, 1e-9 * cells[0].pressure);
  EXPECT_GT(cells[0].pressure, 100.0);
  EXPECT_LT(cells[66].pressure, 100.0);
  EXPECT_LT(cells[0].x, cells[1].x);
  EXPECT_LT(cells[0].y, cells[12].y);
}

// The results document carries the footings and their cells as the getters give them, to the
// bit, and follows the schema; so does the example site.
TEST(RigidFootingsTest, ResultsDocumentCarriesWhatTheGettersGive) {
  const SchemaValidator validator(json::parse(std::ifstream(VELDOR_RESULTS_SCHEMA)));
  RunHandle run = analysed(kBesideANeighbour);
  const json document = json::parse(textOf(veldor_json_text, run.get()));
  EXPECT_EQ(validator.violations(document), std::vector<std::string>{});
  const json& listed = document["results"]["rigid_footings"];
  const std::vector<veldor_rigid_footing> footings = footingsOf(run.get());
  ASSERT_EQ(listed.size(), footings.size());
  const char* ids[] = {"SQ", "T,K"};
  for (std::size_t f = 0; f < footings.size(); ++f) {
    SCOPED_TRACE(f);
    const json& footing = listed[f];
    EXPECT_EQ(footing["area"], footings[f].area);
    EXPECT_EQ(footing["id"], ids[f]);
    EXPECT_EQ(footing["settlement"].get<double>(), footings[f].settlement);
    EXPECT_EQ(footing["tilt_x"].get<double>(), footings[f].tilt_x);
    EXPECT_EQ(footing["tilt_y"].get<double>(), footings[f].tilt_y);
    EXPECT_EQ(footing["misfit"].get<double>(), footings[f].misfit);
    EXPECT_EQ(footing["iterations"], footings[f].iterations);
    EXPECT_EQ(footing["cells_per_row"], footings[f].cells_per_row);
    const std::vector<veldor_contact_cell> cells =
        cellsOf(run.get(), static_cast<std::int32_t>(f + 1));
    ASSERT_EQ(footing["cells"].size(), cells.size());
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const json& cell = footing["cells"][k];
      EXPECT_EQ(cell["x"].get<double>(), cells[k].x);
      EXPECT_EQ(cell["y"].get<double>(), cells[k].y);
      EXPECT_EQ(cell["area"].get<double>(), cells[k].area);
      EXPECT_EQ(cell["pressure"].get<double>(), cells[k].pressure);
    }
  }

  RunHandle example = newRun();
  const std::string path =
      (std::filesystem::path(VELDOR_EXAMPLES_DIR) / "rigid_footings_site.json").string();
  ASSERT_EQ(veldor_read_problem_json_file(example.get(), path.c_str()), 0);
  ASSERT_EQ(veldor_analyse(example.get()), 0);
  const json exampleDocument = json::parse(textOf(veldor_json_text, example.get()));
  EXPECT_EQ(validator.violations(exampleDocument), std::vector<std::string>{});
  EXPECT_EQ(exampleDocument["results"]["rigid_footings"].size(), 2u);
}

// contact_pressures.csv: one row per cell, the identifier quoted where it holds a comma, the
// numbers the getters' to the bit.
TEST(RigidFootingsTest, ContactPressuresTableListsEveryCell) {
  RunHandle run = analysed(kBesideANeighbour);
  const std::string table = textOf(veldor_csv_text, run.get(), VELDOR_CSV_CONTACT_PRESSURES);
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "footing,area_position,area_id,cell,x_m,y_m,cell_area_m2,pressure_kpa");
  const std::vector<veldor_contact_cell> circle = cellsOf(run.get(), 2);
  std::size_t rows = 0;
  while (std::getline(lines, line)) {
    ++rows;
    if (rows != 145) continue;  // the circle's first cell
    const std::string prefix = "2,3,\"T,K\",1,";
    ASSERT_EQ(line.substr(0, prefix.size()), prefix);
    std::istringstream fields(line.substr(prefix.size()));
    std::string field;
    for (const double expected : {circle[0].x, circle[0].y, circle[0].area, circle[0].pressure}) {
      std::getline(fields, field, ',');
      EXPECT_EQ(parsed(field), expected);
    }
  }
  EXPECT_EQ(rows, 144u + 96u);
}

// A problem without rigid footings keeps its document as it was, and its table, written with
// the other three all the same, has only the header (in the U.S. units of the square footing).
TEST(RigidFootingsTest, ProblemsWithoutThemGainNothing) {
  ScratchDirectory scratch;
  RunHandle run = newRun();
  ASSERT_EQ(readAndAnalyse(run.get(), exampleProblem()), 0);
  EXPECT_EQ(veldor_get_rigid_footings(run.get(), nullptr, 0), 0);
  const json document = json::parse(textOf(veldor_json_text, run.get()));
  EXPECT_FALSE(document["results"].contains("rigid_footings"));
  const std::string header =
      "footing,area_position,area_id,cell,x_ft,y_ft,cell_area_ft2,pressure_ksf\n";
  EXPECT_EQ(textOf(veldor_csv_text, run.get(), VELDOR_CSV_CONTACT_PRESSURES), header);
  ASSERT_EQ(veldor_write_csv(run.get(), "."), VELDOR_STATUS_COMPLETED);
  EXPECT_EQ(readFile("contact_pressures.csv"), header);
}

}  // namespace
