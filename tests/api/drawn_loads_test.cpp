#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "api_support.h"

namespace {

using namespace veldor::testing;

// Boussinesq's stress beneath the corner of a uniformly loaded a x b rectangle at depth z, as a
// fraction of the pressure: the closed form of Newmark (1935) as Fadum charted it, with atan2
// keeping the branch past m^2 n^2 = m^2 + n^2 + 1.
double cornerFactor(double a, double b, double z) {
  const double m = a / z;
  const double n = b / z;
  const double s = m * m + n * n + 1.0;
  const double root = std::sqrt(s);
  return (2.0 * m * n * root / (s + m * m * n * n) * (s + 1.0) / s +
          std::atan2(2.0 * m * n * root, s - m * m * n * n)) /
         (4.0 * std::numbers::pi);
}

// Beneath (px, py) at depth z, the rectangle [x0, x1] x [y0, y1] by the four corner
// rectangles of the point, signed; at z = 0 the surface value (1 inside, 1/2 on an edge, 1/4
// at a corner, 0 outside).
double rectangleFactor(double x0, double x1, double y0, double y1, double px, double py, double z) {
  const auto side = [](double low, double high, double at) {
    return at > low && at < high ? 1.0 : (at == low || at == high) ? 0.5 : 0.0;
  };
  if (z == 0.0) return side(x0, x1, px) * side(y0, y1, py);
  const auto corner = [z](double a, double b) {
    if (a == 0.0 || b == 0.0) return 0.0;
    const double sign = (a > 0.0) == (b > 0.0) ? 1.0 : -1.0;
    return sign * cornerFactor(std::fabs(a), std::fabs(b), z);
  };
  return corner(x1 - px, y1 - py) - corner(x0 - px, y1 - py) - corner(x1 - px, y0 - py) +
         corner(x0 - px, y0 - py);
}

struct Site {
  Site(std::string unitSystem, std::string layers, std::string groundwater, std::string points,
       std::string loads, std::string areas = "")
      : unitSystem(std::move(unitSystem)),
        layers(std::move(layers)),
        groundwater(std::move(groundwater)),
        points(std::move(points)),
        loads(std::move(loads)),
        areas(std::move(areas)) {}
  std::string unitSystem;
  std::string layers;
  std::string groundwater;  // also any other keys of the problem, each after a comma
  std::string points;
  std::string loads;
  std::string areas;
};

// A linear soil (constrained modulus) unless the layers name another curve.
std::string document(const Site& site) {
  return R"({"format": "veldor-problem", "version": 1, "title": ["DRAWN", ""], "unit_system": ")" +
         site.unitSystem + R"(", "layers": [)" + site.layers + R"(],
    "curves": [{"number": 1, "title": "LINEAR", "slope_percent": 0,
                "model": "constrained_modulus", "constrained_modulus": 10000},
               {"number": 2, "title": "CLAY", "slope_percent": 0, "model": "compression_indices",
                "compression_index": 0.4, "recompression_index": 0.05, "void_ratio": 1.0}],
    "points": [)" +
         site.points + R"(], "areas": [)" + site.areas + R"(], "loads": [)" + site.loads + "]" +
         site.groundwater + "}";
}

const std::string kTenMetres =
    R"({"number": 1, "depth_to_bottom": 10, "unit_weight": 18, "curve": 1, "thickness_factor": 1})";

RunHandle analysed(const std::string& text) {
  RunHandle run = newRun();
  EXPECT_EQ(veldor_read_problem_json_text(run.get(), text.data(), text.size()), 0);
  EXPECT_EQ(veldor_analyse(run.get()), VELDOR_STATUS_COMPLETED);
  return run;
}

std::vector<float> depthPoints(const veldor_run* run) {
  std::vector<float> depths(static_cast<std::size_t>(veldor_get_depth_points(run, nullptr, 0)));
  veldor_get_depth_points(run, depths.data(), static_cast<int32_t>(depths.size()));
  return depths;
}

std::vector<float> stressBeneath(const veldor_run* run, int32_t point, std::size_t count) {
  std::vector<float> stress(count);
  veldor_get_stress_increase(run, point, stress.data(), static_cast<int32_t>(count));
  return stress;
}

// A polygon drawn as the rectangle [-1.5, 1.5] x [-2, 2] gives the rectangle's stresses to
// 1e-6 of its pressure at every depth point (the float storage of the results included),
// beneath points inside, on an edge, on a vertex and outside, drawn in either winding.
TEST(DrawnLoads, APolygonDrawnAsARectangleGivesTheRectanglesStresses) {
  const std::vector<std::pair<double, double>> points{
      {0.5, 0.25}, {1.5, 0.0}, {1.5, 2.0}, {4.0, 1.0}};
  std::string pointList;
  for (std::size_t p = 0; p < points.size(); ++p)
    pointList += std::string(p == 0 ? "" : ", ") + R"({"number": )" + std::to_string(p + 1) +
                 R"(, "x": )" + std::to_string(points[p].first) + R"(, "y": )" +
                 std::to_string(points[p].second) + R"(, "start_layer": 1})";
  for (const char* outline : {"[[-1.5, -2], [1.5, -2], [1.5, 2], [-1.5, 2]]",
                              "[[-1.5, 2], [1.5, 2], [1.5, -2], [-1.5, -2]]"}) {
    SCOPED_TRACE(outline);
    const RunHandle run = analysed(
        document({"SI", kTenMetres, "", pointList,
                  std::string(R"({"id": "R", "kind": "polygon", "pressure": 100, "vertices": )") +
                      outline + "}"}));
    const std::vector<float> depths = depthPoints(run.get());
    ASSERT_GT(depths.size(), 10u);
    for (std::size_t p = 0; p < points.size(); ++p) {
      const std::vector<float> stress =
          stressBeneath(run.get(), static_cast<int32_t>(p + 1), depths.size());
      for (std::size_t k = 0; k < depths.size(); ++k)
        EXPECT_NEAR(stress[k],
                    100.0 * rectangleFactor(-1.5, 1.5, -2.0, 2.0, points[p].first, points[p].second,
                                            depths[k]),
                    1e-4)
            << "point " << p + 1 << ", depth " << depths[k];
    }
  }
}

// Turning the whole problem (outline and points) about a point of the plan changes no
// settlement beyond the float storage of the points' coordinates (about 1e-7 of them).
TEST(DrawnLoads, ARotatedCopyGivesTheSameSettlements) {
  const std::vector<std::pair<double, double>> outline{{0, 0}, {6, 0}, {6, 2},
                                                       {2, 2}, {2, 5}, {0, 5}};
  const std::vector<std::pair<double, double>> points{{1, 1}, {4, 1}, {1, 4}, {3, 3}, {8, -1}};
  const auto problem = [&](double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const auto turned = [&](std::pair<double, double> v) {
      const double x = v.first - 3.0, y = v.second + 2.0;
      return std::pair<double, double>{3.0 + c * x - s * y, -2.0 + s * x + c * y};
    };
    std::ostringstream text;
    text.precision(17);
    std::string pointList;
    for (std::size_t p = 0; p < points.size(); ++p) {
      const auto [x, y] = turned(points[p]);
      text.str("");
      text << (p == 0 ? "" : ", ") << R"({"number": )" << p + 1 << R"(, "x": )" << x << R"(, "y": )"
           << y << R"(, "start_layer": 1})";
      pointList += text.str();
    }
    text.str("");
    text << R"({"id": "L", "kind": "polygon", "pressure": 80, "vertices": [)";
    for (std::size_t k = 0; k < outline.size(); ++k) {
      const auto [x, y] = turned(outline[k]);
      text << (k == 0 ? "[" : ", [") << x << ", " << y << "]";
    }
    text << "]}";
    return analysed(document({"SI", kTenMetres, "", pointList, text.str()}));
  };
  const RunHandle straight = problem(0.0);
  const RunHandle turned = problem(0.7);
  std::vector<veldor_point> a(points.size()), b(points.size());
  ASSERT_EQ(veldor_get_points(straight.get(), a.data(), 5), 5);
  ASSERT_EQ(veldor_get_points(turned.get(), b.data(), 5), 5);
  for (std::size_t p = 0; p < points.size(); ++p) {
    EXPECT_GT(a[p].total_settlement, 0.0f);
    EXPECT_NEAR(b[p].total_settlement, a[p].total_settlement, 1e-5 * a[p].total_settlement)
        << "point " << p + 1;
  }
}

struct PressureCase {
  const char* name;
  Site site;
  double depth;     // the load's plane
  double pressure;  // by hand
};

// The pressure each kind puts on its plane, seen in the stress just below it beneath the
// centre of a 4 m square: pressure x the rectangle's factor.
TEST(DrawnLoads, EachKindPutsItsPressureOnItsPlane) {
  const std::string square = R"("vertices": [[-2, -2], [2, -2], [2, 2], [-2, 2]])";
  const std::string point = R"({"number": 1, "x": 0, "y": 0, "start_layer": 1})";
  const std::string sandAndClay =
      R"({"number": 1, "depth_to_bottom": 1, "unit_weight": 18, "curve": 1, "thickness_factor": 1,
          "saturated_unit_weight": 20},
         {"number": 2, "depth_to_bottom": 10, "unit_weight": 17, "curve": 1, "thickness_factor": 1,
          "saturated_unit_weight": 19})";
  const std::string usLayer =
      R"({"number": 1, "depth_to_bottom": 30, "unit_weight": 110, "curve": 1, "thickness_factor": 1})";
  const std::vector<PressureCase> cases{
      {"a polygon's own pressure",
       {"SI", kTenMetres, "", point,
        R"({"id": "P", "kind": "polygon", "pressure": 150, )" + square + "}"},
       0.0,
       150.0},
      // 20 kN/m3 x 2.5 m = 50 kPa.
      {"a fill in SI units",
       {"SI", kTenMetres, "", point,
        R"({"id": "F", "kind": "fill", "unit_weight": 20, "height": 2.5, )" + square + "}"},
       0.0,
       50.0},
      // 120 lb/ft3 x 10 ft = 1200 lb/ft2 = 1.2 ksf.
      {"a fill in US units",
       {"US", usLayer, "", point,
        R"({"id": "F", "kind": "fill", "unit_weight": 120, "height": 10, )" + square + "}"},
       0.0,
       1.2},
      // 18 kN/m3 x 2 m removed.
      {"a dry excavation",
       {"SI", kTenMetres, "", point,
        R"({"id": "X", "kind": "excavation", "depth": 2, )" + square + "}"},
       2.0,
       -36.0},
      // Water table at 0.5 m: 18 x 0.5 + 20 x 0.5 (layer 1) + 19 x 2 (layer 2) = 57 kPa.
      {"an excavation below the water table",
       {"SI", sandAndClay, R"(, "groundwater": true, "water_table_depth": 0.5)", point,
        R"({"id": "X", "kind": "excavation", "depth": 3, )" + square + "}"},
       3.0,
       -57.0},
      // A structure at the base of an excavation is a polygon at its depth.
      {"a polygon at depth",
       {"SI", kTenMetres, "", point,
        R"({"id": "S", "kind": "polygon", "pressure": 90, "depth": 2, )" + square + "}"},
       2.0,
       90.0},
  };
  for (const PressureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RunHandle run = analysed(document(c.site));
    const std::vector<float> depths = depthPoints(run.get());
    const std::vector<float> stress = stressBeneath(run.get(), 1, depths.size());
    for (std::size_t k = 0; k < depths.size(); ++k) {
      const double below = depths[k] - c.depth;
      const double expected =
          below < 0.0 ? 0.0 : c.pressure * rectangleFactor(-2, 2, -2, 2, 0, 0, below);
      EXPECT_NEAR(stress[k], expected, 1e-6 * std::fabs(c.pressure)) << "depth " << depths[k];
    }
  }
}

// An excavation unloads the clay below it, which swells on Cr: every sublayer below the base
// takes the unloading branch and the point heaves.
TEST(DrawnLoads, AnExcavationHeavesTheClayBelowIt) {
  const std::string clay =
      R"({"number": 1, "depth_to_bottom": 8, "unit_weight": 18, "curve": 2, "thickness_factor": 1})";
  const RunHandle run = analysed(document(
      {"SI", clay, "", R"({"number": 1, "x": 0, "y": 0, "start_layer": 1})",
       R"({"id": "X", "kind": "excavation", "depth": 2, "vertices": [[-5, -5], [5, -5], [5, 5], [-5, 5]]})"}));
  veldor_point point{};
  ASSERT_EQ(veldor_get_points(run.get(), &point, 1), 1);
  EXPECT_LT(point.total_settlement, 0.0f);
  std::vector<veldor_sublayer_state> states(64);
  for (auto& state : states) state = {};
  const int32_t count =
      veldor_get_sublayer_states(run.get(), 1, states.data(), static_cast<int32_t>(states.size()),
                                 sizeof(veldor_sublayer_state));
  ASSERT_GT(count, 0);
  for (int32_t s = 0; s < count; ++s) {
    const veldor_sublayer_state& state = states[static_cast<std::size_t>(s)];
    if (state.centre_depth <= 2.0) continue;
    EXPECT_EQ(state.branch, VELDOR_BRANCH_UNLOADING) << "sublayer " << s + 1;
  }
}

// Osterberg's (1957) factor for one half of a symmetric embankment beneath its centreline: a
// slope of horizontal width a and half a crest of width b, at depth z.
double osterbergFactor(double a, double b, double z) {
  const double alpha2 = std::atan(b / z);
  const double alpha1 = std::atan((a + b) / z) - alpha2;
  return ((a + b) / a * (alpha1 + alpha2) - b / a * alpha2) / std::numbers::pi;
}

// Long loads in plane strain, laid along the line y = x (direction (1, 1)/sqrt 2).
TEST(DrawnLoads, StripsAndEmbankmentsInPlaneStrain) {
  const std::string points =
      R"({"number": 1, "x": 0, "y": 0, "start_layer": 1},
         {"number": 2, "x": -1, "y": 0, "start_layer": 1},
         {"number": 3, "x": 3, "y": -1, "start_layer": 1})";
  const auto stresses = [&](const std::string& load) {
    const RunHandle run = analysed(document({"SI", kTenMetres, "", points, load}));
    const std::vector<float> depths = depthPoints(run.get());
    std::vector<std::vector<float>> all;
    for (int32_t p = 1; p <= 3; ++p) all.push_back(stressBeneath(run.get(), p, depths.size()));
    return std::pair{depths, all};
  };
  // A uniform strip 3 m wide against a polygon 3 m by 100 km along the same line: the missing
  // ends add at most 12 B z^3 / (pi L^4), far below 1e-9 of the pressure here.
  const auto [depths, strip] = stresses(
      R"({"id": "S", "kind": "strip", "pressure": 100, "width": 3, "vertices": [[0, 0], [1, 1]]})");
  const double h = 1.5 / std::sqrt(2.0);
  const double l = 5e4 / std::sqrt(2.0);
  std::ostringstream polygon;
  polygon.precision(17);
  polygon << R"({"id": "P", "kind": "polygon", "pressure": 100, "vertices": [[)" << -l + h << ", "
          << -l - h << "], [" << l + h << ", " << l - h << "], [" << l - h << ", " << l + h
          << "], [" << -l - h << ", " << -l + h << "]]}";
  const auto [same, rectangle] = stresses(polygon.str());
  for (std::size_t p = 0; p < 3; ++p)
    for (std::size_t k = 0; k < depths.size(); ++k)
      EXPECT_NEAR(strip[p][k], rectangle[p][k], 1e-4)
          << "point " << p + 1 << ", depth " << depths[k];

  // A strip rising from 20 kPa on its left edge by 60 kPa is the strip seen the other way:
  // 80 kPa on its (new) left edge falling by 60.
  const auto [d1, rising] = stresses(
      R"({"id": "S", "kind": "strip", "pressure": 20, "pressure_rise": 60, "width": 3, "vertices": [[0, 0], [1, 1]]})");
  const auto [d2, falling] = stresses(
      R"({"id": "S", "kind": "strip", "pressure": 80, "pressure_rise": -60, "width": 3, "vertices": [[1, 1], [0, 0]]})");
  for (std::size_t p = 0; p < 3; ++p)
    for (std::size_t k = 0; k < depths.size(); ++k)
      EXPECT_NEAR(rising[p][k], falling[p][k], 1e-4)
          << "point " << p + 1 << ", depth " << depths[k];
  // At the ground the pressure itself: point 1 on the centreline takes 20 + 60/2 = 50 kPa;
  // point 2, 1/sqrt 2 m to the left of it (0.7929 m from the left edge), 20 + 60 x 0.7929/3.
  EXPECT_NEAR(rising[0][0], 50.0, 1e-5);
  EXPECT_NEAR(rising[1][0], 20.0 + 60.0 * (1.5 - 1.0 / std::sqrt(2.0)) / 3.0, 1e-5);

  // An embankment 2 m high of 20 kN/m3 (q0 = 40 kPa), crest 4 m, slopes 2H:1V (4 m wide each):
  // beneath its centreline twice Osterberg's factor.
  const auto [d3, embankment] = stresses(
      R"({"id": "E", "kind": "embankment", "unit_weight": 20, "height": 2, "width": 4, "side_slope": 2, "vertices": [[0, 0], [1, 1]]})");
  EXPECT_NEAR(embankment[0][0], 40.0, 1e-5);
  for (std::size_t k = 1; k < depths.size(); ++k)
    EXPECT_NEAR(embankment[0][k], 2.0 * 40.0 * osterbergFactor(4.0, 2.0, depths[k]), 1e-4)
        << "depth " << depths[k];
  // Point 3 lies 4/sqrt 2 = 2.828 m right of the centreline, 0.828 m down the right slope.
  EXPECT_NEAR(embankment[2][0], 40.0 * (1.0 - (4.0 / std::sqrt(2.0) - 2.0) / 4.0), 1e-5);

  // The same embankment of finite length, its crest from (1, 1) to (5, 5): point 1 lies
  // sqrt 2 m beyond the crest's end on the end slope (4 m wide): at the ground 40 (1 - sqrt 2
  // / 4).
  const auto [d4, finite] = stresses(
      R"({"id": "E", "kind": "embankment", "finite": true, "unit_weight": 20, "height": 2, "width": 4, "side_slope": 2, "vertices": [[1, 1], [5, 5]]})");
  EXPECT_NEAR(finite[0][0], 40.0 * (1.0 - std::sqrt(2.0) / 4.0), 1e-5);
  // Point 3, (3, -1): along the crest from (1, 1) u = (2 - 2)/sqrt 2 = 0, to the right
  // 4/sqrt 2 = 2.828 m: on the right slope where it meets its hip, as in plane strain.
  EXPECT_NEAR(finite[2][0], 40.0 * (1.0 - (4.0 / std::sqrt(2.0) - 2.0) / 4.0), 1e-5);
  // Below the ground the finite embankment carries less than the endless one near its end.
  for (std::size_t k = 1; k < depths.size(); ++k) EXPECT_LT(finite[0][k], embankment[0][k]);
}

// Westergaard's stress beneath the corner of a B x L rectangle, as textbooks print it
// (settlement-methods 5c): (1 / 2 pi) arccot(sqrt(eta^2 (1/m^2 + 1/n^2) + eta^4 / (m^2 n^2))),
// m = B / z, n = L / z, arccot(x) = atan(1 / x).
double westergaardCorner(double b, double l, double z, double nu) {
  const double eta2 = (1.0 - 2.0 * nu) / (2.0 - 2.0 * nu);
  const double m = b / z, n = l / z;
  const double root =
      std::sqrt(eta2 * (1.0 / (m * m) + 1.0 / (n * n)) + eta2 * eta2 / (m * m * n * n));
  return std::atan(1.0 / root) / (2.0 * std::numbers::pi);
}

const std::string kCentre = R"({"number": 1, "x": 0, "y": 0, "start_layer": 1})";

// The stress at every depth point below the centre of a 2 x 4 rectangle (an area, and a
// polygon drawn on it) under Westergaard's method, and below a circle's centre, against the
// textbook formulas; the 2:1 method against q B L / ((B + z)(L + z)).
TEST(DrawnLoads, WestergaardAndTwoToOneAgainstTheirFormulas) {
  const std::string rectangle =
      R"({"id": "R", "shape": "rectangle", "x": 0, "y": 0, "x_length": 2, "y_length": 4,
          "slope": 0, "loading": 100, "elevation": 0})";
  const std::string polygon =
      R"({"id": "P", "kind": "polygon", "pressure": 100, "vertices": [[-1, -2], [1, -2], [1, 2], [-1, 2]]})";
  const std::string circle =
      R"({"id": "C", "shape": "circle", "x": 0, "y": 0, "x_length": 3, "y_length": 0,
          "slope": 0, "loading": 100, "elevation": 0})";
  struct Case {
    const char* name;
    std::string areas, loads, method;
    std::function<double(double)> expected;  // of the depth
  };
  const auto method = [](const char* name, double nu) {
    return std::string(R"(, "stress_method": ")") + name + R"(", "westergaard_poisson_ratio": )" +
           std::to_string(nu);
  };
  const std::vector<Case> cases{
      {"Westergaard, nu 0, area", rectangle, "", method("westergaard", 0.0),
       [](double z) { return 400.0 * westergaardCorner(1.0, 2.0, z, 0.0); }},
      {"Westergaard, nu 0.3, polygon", "", polygon, method("westergaard", 0.3),
       [](double z) { return 400.0 * westergaardCorner(1.0, 2.0, z, 0.3); }},
      // At the centre of a circle of radius R: q [1 - eta / sqrt(eta^2 + (R/z)^2)].
      {"Westergaard, circle", circle, "", method("westergaard", 0.0),
       [](double z) {
         const double eta = std::sqrt(0.5);
         return 100.0 * (1.0 - eta / std::sqrt(eta * eta + (1.5 / z) * (1.5 / z)));
       }},
      {"2:1, area", rectangle, "", method("two_to_one", 0.0),
       [](double z) { return 100.0 * 2.0 * 4.0 / ((2.0 + z) * (4.0 + z)); }},
      {"2:1, circle", circle, "", method("two_to_one", 0.0),
       [](double z) { return 100.0 * 9.0 / ((3.0 + z) * (3.0 + z)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Site site{"SI", kTenMetres, c.method, kCentre, c.loads, c.areas};
    const RunHandle run = analysed(document(site));
    const std::vector<float> depths = depthPoints(run.get());
    const std::vector<float> stress = stressBeneath(run.get(), 1, depths.size());
    for (std::size_t k = 1; k < depths.size(); ++k)
      EXPECT_NEAR(stress[k], c.expected(depths[k]), 1e-4) << "depth " << depths[k];
    EXPECT_NEAR(stress[0], 100.0, 1e-4);
  }
}

// A point load and a line load against Boussinesq's point-load formula and the infinite line
// load (a 2 km line seen from its middle differs from it by far less than 1e-6 at these
// depths); their own plane takes nothing.
TEST(DrawnLoads, PointAndLineLoads) {
  const std::string points =
      R"({"number": 1, "x": 1, "y": 0, "start_layer": 1},
         {"number": 2, "x": 0, "y": 0, "start_layer": 1})";
  const RunHandle run =
      analysed(document({"SI", kTenMetres, "", points,
                         R"({"id": "Q", "kind": "point", "force": 500, "vertices": [[0, 0]]},
          {"id": "W", "kind": "line", "force": 30, "vertices": [[-1000, 2], [1000, 2]]})"}));
  const std::vector<float> depths = depthPoints(run.get());
  const std::vector<float> near = stressBeneath(run.get(), 1, depths.size());
  const std::vector<float> under = stressBeneath(run.get(), 2, depths.size());
  EXPECT_EQ(near[0], 0.0f);
  EXPECT_EQ(under[0], 0.0f);
  for (std::size_t k = 1; k < depths.size(); ++k) {
    const double z = depths[k];
    const auto point = [z](double r) {
      return 3.0 * 500.0 * z * z * z / (2.0 * std::numbers::pi * std::pow(r * r + z * z, 2.5));
    };
    const auto line = [z](double x) {
      return 2.0 * 30.0 * z * z * z / (std::numbers::pi * (x * x + z * z) * (x * x + z * z));
    };
    EXPECT_NEAR(near[k], point(1.0) + line(2.0), 1e-5 * (point(1.0) + line(2.0)) + 1e-5) << z;
    EXPECT_NEAR(under[k], point(0.0) + line(2.0), 1e-5 * (point(0.0) + line(2.0)) + 1e-5) << z;
  }
}

// The problem's one issue, as veldor_validate lists it.
veldor_issue onlyIssueOf(veldor_run* run, const std::string& text) {
  veldor_issue issue{};
  issue.size = sizeof issue;
  EXPECT_EQ(veldor_read_problem_json_text(run, text.data(), text.size()), 0);
  EXPECT_EQ(veldor_validate(run), 1);
  EXPECT_EQ(veldor_get_issue(run, 1, &issue), 0);
  return issue;
}

struct BadLoad {
  const char* load;
  const char* field;
  const char* words;  // part of the message
};

// Bad shapes and values stop the analysis with status 15, naming the load and the key.
TEST(DrawnLoads, BadLoadsAreNamedWithWhatIsWrong) {
  const std::vector<BadLoad> cases{
      {R"("kind": "polygon", "pressure": 10, "vertices": [[0, 0], [1, 0]])", "vertices",
       "three vertices"},
      {R"("kind": "polygon", "pressure": 10, "vertices": [[0, 0], [2, 2], [2, 0], [0, 2]])",
       "vertices", "no simple polygon"},
      {R"("kind": "polygon", "pressure": 10, "vertices": [[0, 0], [2, 0], [2, 2], [0, 0]])",
       "vertices/3", "lies where vertex 0"},
      {R"("kind": "polygon", "pressure": 10, "vertices": [[0, 0], [1, 1], [2, 2]])", "vertices/0",
       "turns back"},
      {R"("kind": "polygon", "pressure": 10, "vertices": [[0, 0], [2, 0], [1, 0], [1, 1]])",
       "vertices/2", "turns back"},
      {R"("kind": "fill", "unit_weight": 20, "height": -1, "vertices": [[0, 0], [1, 0], [0, 1]])",
       "height", "negative"},
      {R"("kind": "excavation", "depth": 12, "vertices": [[0, 0], [1, 0], [0, 1]])", "depth",
       "deeper than the soil profile"},
      {R"("kind": "excavation", "depth": 0, "vertices": [[0, 0], [1, 0], [0, 1]])", "depth",
       "not below the ground"},
      {R"("kind": "polygon", "depth": -1, "vertices": [[0, 0], [1, 0], [0, 1]])", "depth",
       "above the ground"},
      {R"("kind": "strip", "pressure": 10, "width": 0, "vertices": [[0, 0], [1, 0]])", "width",
       "zero"},
      {R"("kind": "strip", "pressure": 10, "width": 2, "vertices": [[0, 0], [0, 0]])", "vertices/1",
       "lies where vertex 0"},
      {R"("kind": "embankment", "unit_weight": 20, "height": 2, "width": 4, "side_slope": -1,
          "vertices": [[0, 0], [1, 0]])",
       "side_slope", "negative"},
      {R"("kind": "embankment", "unit_weight": 20, "height": 2, "vertices": [[0, 0], [1, 0]])",
       "width", "covers no ground"},
      {R"("kind": "point", "force": 10, "vertices": [[0, 0], [1, 0]])", "vertices", "one vertex"},
      {R"("kind": "line", "force": 10, "vertices": [[1, 0], [1, 0]])", "vertices/1",
       "two distinct points"},
  };
  for (const BadLoad& c : cases) {
    SCOPED_TRACE(c.load);
    const std::string text =
        document({"SI", kTenMetres, "", R"({"number": 1, "x": 0, "y": 0, "start_layer": 1})",
                  std::string(R"({"id": "BAD", )") + c.load + "}"});
    RunHandle run = newRun();
    const veldor_issue issue = onlyIssueOf(run.get(), text);
    EXPECT_EQ(issue.status, VELDOR_STATUS_INPUT_OUT_OF_RANGE);
    EXPECT_EQ(issue.kind, VELDOR_LOAD);
    EXPECT_STREQ(issue.item, "load 1");
    EXPECT_STREQ(issue.field, c.field);
    EXPECT_NE(std::string(issue.message).find(c.words), std::string::npos) << issue.message;
    EXPECT_EQ(veldor_analyse(run.get()), VELDOR_STATUS_INPUT_OUT_OF_RANGE);
  }
}

// A stress method that does not spread a load's kind, and an unknown method or a Poisson's
// ratio out of range, are refused before any analysis.
TEST(DrawnLoads, StressMethodsRefuseWhatTheyCannotSpread) {
  struct Case {
    std::string method, load;
    int32_t kind;
    const char* field;
    const char* words;
  };
  const std::string triangle = R"("vertices": [[0, 0], [1, 0], [0, 1]])";
  const std::vector<Case> cases{
      {R"("two_to_one")", R"("kind": "polygon", "pressure": 1, )" + triangle, VELDOR_LOAD, "kind",
       "2:1 method spreads rectangles, circles and uniform strips"},
      {R"("westergaard")",
       R"("kind": "embankment", "unit_weight": 20, "height": 1, "width": 2, "vertices": [[0, 0], [1, 0]])",
       VELDOR_LOAD, "kind", "Westergaard's method spreads outlines"},
      {R"("westergaard", "westergaard_poisson_ratio": 0.5)",
       R"("kind": "polygon", "pressure": 1, )" + triangle, VELDOR_PROBLEM,
       "westergaard_poisson_ratio", "from 0 up to, not including, 0.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    const std::string text = document({"SI", kTenMetres, R"(, "stress_method": )" + c.method,
                                       kCentre, R"({"id": "L", )" + c.load + "}"});
    RunHandle run = newRun();
    const veldor_issue issue = onlyIssueOf(run.get(), text);
    EXPECT_EQ(issue.kind, c.kind);
    EXPECT_STREQ(issue.field, c.field);
    EXPECT_NE(std::string(issue.message).find(c.words), std::string::npos) << issue.message;
  }
}

// A problem built through the interface equals the same problem read from its document, and
// its document reads back to the same text; a problem without drawn loads writes no "loads".
TEST(DrawnLoads, BuildingAndDocumentsAgree) {
  const std::string text =
      document({"SI", kTenMetres, "", R"({"number": 1, "x": 0.5, "y": 0.5, "start_layer": 1})",
                R"({"id": "TANK", "kind": "fill", "unit_weight": 19.5, "height": 3,
                    "vertices": [[0, 0], [4, 0], [4, 3], [0.25, 3.5]]})"});
  const RunHandle read = analysed(text);

  RunHandle built = newRun();
  ASSERT_EQ(veldor_read_problem_json_text(built.get(), text.data(), text.size()), 0);
  ASSERT_EQ(veldor_remove(built.get(), VELDOR_LOAD, 1), 0);
  int32_t index = 0;
  ASSERT_EQ(veldor_add(built.get(), VELDOR_LOAD, &index), 0);
  ASSERT_EQ(index, 1);
  const double x[] = {0, 4, 4, 0.25};
  const double y[] = {0, 0, 3, 3.5};
  ASSERT_EQ(veldor_set_load_vertices(built.get(), 1, x, y, 4), 0);
  ASSERT_EQ(veldor_set_text(built.get(), VELDOR_LOAD, 1, VELDOR_LOAD_ID, "TANK"), 0);
  ASSERT_EQ(veldor_set_value(built.get(), VELDOR_LOAD, 1, VELDOR_LOAD_KIND, VELDOR_LOAD_FILL), 0);
  ASSERT_EQ(veldor_set_value(built.get(), VELDOR_LOAD, 1, VELDOR_LOAD_UNIT_WEIGHT, 19.5), 0);
  ASSERT_EQ(veldor_set_value(built.get(), VELDOR_LOAD, 1, VELDOR_LOAD_HEIGHT, 3), 0);
  ASSERT_EQ(veldor_analyse(built.get()), VELDOR_STATUS_COMPLETED);
  veldor_point a{}, b{};
  ASSERT_EQ(veldor_get_points(read.get(), &a, 1), 1);
  ASSERT_EQ(veldor_get_points(built.get(), &b, 1), 1);
  EXPECT_GT(a.total_settlement, 0.0f);
  EXPECT_EQ(a.total_settlement, b.total_settlement);

  double gotX[4] = {}, gotY[4] = {};
  EXPECT_EQ(veldor_get_load_vertices(built.get(), 1, gotX, gotY, 4), 4);
  EXPECT_EQ(gotX[3], 0.25);
  EXPECT_EQ(gotY[3], 3.5);

  const std::string written = textOf(veldor_problem_json_text, read.get());
  const auto document = nlohmann::json::parse(written);
  EXPECT_EQ(document["loads"][0]["kind"], "fill");
  EXPECT_EQ(document["loads"][0]["vertices"][3][0], 0.25);
  RunHandle again = newRun();
  ASSERT_EQ(veldor_read_problem_json_text(again.get(), written.data(), written.size()), 0);
  EXPECT_EQ(textOf(veldor_problem_json_text, again.get()), written);

  ASSERT_EQ(veldor_remove(again.get(), VELDOR_LOAD, 1), 0);
  EXPECT_EQ(nlohmann::json::parse(textOf(veldor_problem_json_text, again.get())).count("loads"),
            0u);
}

}  // namespace
