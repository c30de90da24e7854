#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "api_support.h"
#include "schema_validator.h"
#include "support/scratch_directory.h"

namespace {

using namespace veldor::testing;
using nlohmann::json;

// Two layers of curve soil (a tabulated curve over a slope), S.I., under two rectangles; the
// map is the document's last key, given by `map`.
std::string siteDocument(const std::string& points, const std::string& map) {
  std::string document = R"({"format": "veldor-problem", "version": 1, "title": ["SITE", ""],
    "unit_system": "SI",
    "layers": [{"number": 1, "depth_to_bottom": 4, "unit_weight": 18, "curve": 1,
                "thickness_factor": 1},
               {"number": 2, "depth_to_bottom": 10, "unit_weight": 19, "curve": 2,
                "thickness_factor": 1}],
    "curves": [{"number": 1, "title": "CLAY",
                "pairs": [{"strain_percent": 0, "pressure": 10},
                          {"strain_percent": 2, "pressure": 100},
                          {"strain_percent": 5, "pressure": 400}]},
               {"number": 2, "title": "SAND", "slope_percent": 1.5}],
    "points": [)";
  document += points;
  document += R"(],
    "areas": [{"id": "A", "shape": "rectangle", "x": 0, "y": 0, "x_length": 4, "y_length": 6,
               "slope": 0, "loading": 120, "elevation": 0},
              {"id": "B", "shape": "rectangle", "x": 9, "y": 2, "x_length": 4, "y_length": 6,
               "slope": 0.5, "loading": 80, "elevation": 0}])";
  if (!map.empty()) document += ",\n    \"map\": " + map;
  return document + "}";
}

constexpr const char* kGrid =
    R"({"grid": {"origin": [-6.5, -7.25], "spacing": [0.8, 0.7], "counts": [23, 14],
        "rotation": 30}, "sections": [{"id": "A-A", "from": [-5, 0], "to": [12, 0]}]})";

RunHandle analysed(const std::string& document) {
  RunHandle run = newRun();
  EXPECT_EQ(veldor_read_problem_json_text(run.get(), document.data(), document.size()), 0);
  EXPECT_EQ(veldor_analyse(run.get()), 0);
  return run;
}

struct MapValues {
  std::vector<double> x, y, settlement;
};

MapValues mapValues(const veldor_run* run) {
  const std::int32_t count = veldor_get_map_values(run, nullptr, nullptr, nullptr, 0);
  MapValues values{std::vector<double>(count), std::vector<double>(count),
                   std::vector<double>(count)};
  EXPECT_EQ(
      veldor_get_map_values(run, values.x.data(), values.y.data(), values.settlement.data(), count),
      count);
  return values;
}

// The same points as an ordinary problem's, through the public interface, 250 at a time.
std::vector<float> ordinaryTotals(const MapValues& map) {
  std::vector<float> totals;
  for (std::size_t first = 0; first < map.x.size(); first += 250) {
    std::ostringstream points;
    points.precision(9);  // the shortest text that reads back to the same float or more
    for (std::size_t k = first; k < map.x.size() && k < first + 250; ++k)
      points << (k == first ? "" : ", ") << R"({"number": )" << k + 1 << R"(, "x": )"
             << static_cast<float>(map.x[k]) << R"(, "y": )" << static_cast<float>(map.y[k])
             << R"(, "start_layer": 1})";
    RunHandle run = analysed(siteDocument(points.str(), ""));
    std::vector<veldor_point> records(250);
    const std::int32_t count = veldor_get_points(run.get(), records.data(), 250);
    for (std::int32_t p = 0; p < count; ++p) {
      EXPECT_EQ(records[p].x, static_cast<float>(map.x[first + p]));
      totals.push_back(records[p].total_settlement);
    }
  }
  return totals;
}

// A curve soil settles in single precision: each map value is the ordinary point's total
// exactly. The results document holds the same values as rows, and its smallest and largest
// settlement and worst neighbours along x are those a scan of the values finds.
TEST(MapInterfaceTest, GridSettlesAsOrdinaryPointsAndTheDocumentSaysSo) {
  RunHandle run =
      analysed(siteDocument(R"({"number": 1, "x": 0, "y": 0, "start_layer": 1})", kGrid));
  std::int32_t nx = 0;
  std::int32_t ny = 0;
  ASSERT_EQ(veldor_get_map_size(run.get(), &nx, &ny), 0);
  ASSERT_EQ(nx, 23);
  ASSERT_EQ(ny, 14);
  const MapValues map = mapValues(run.get());
  ASSERT_EQ(map.settlement.size(), 23u * 14u);
  // Node (1, 0) at the origin plus 0.8 (cos 30, sin 30).
  EXPECT_FLOAT_EQ(static_cast<float>(map.x[1]), static_cast<float>(-6.5 + 0.8 * std::sqrt(0.75)));
  EXPECT_FLOAT_EQ(static_cast<float>(map.y[1]), -6.85f);
  const std::vector<float> totals = ordinaryTotals(map);
  ASSERT_EQ(totals.size(), map.settlement.size());
  for (std::size_t k = 0; k < totals.size(); ++k)
    ASSERT_EQ(map.settlement[k], static_cast<double>(totals[k])) << k;

  const json document = json::parse(textOf(veldor_json_text, run.get()));
  const SchemaValidator validator(json::parse(std::ifstream(VELDOR_RESULTS_SCHEMA)));
  EXPECT_EQ(validator.violations(document), std::vector<std::string>{});
  const json& results = document["results"]["map"];
  EXPECT_EQ(results["kind"], "grid");
  EXPECT_EQ(results["sections"][0]["id"], "A-A");
  std::size_t lowest = 0;
  std::size_t highest = 0;
  double steepest = 0.0;
  for (std::size_t k = 0; k < map.settlement.size(); ++k) {
    EXPECT_EQ(results["settlements"][k / 23][k % 23].get<double>(), map.settlement[k]);
    if (map.settlement[k] < map.settlement[lowest]) lowest = k;
    if (map.settlement[k] > map.settlement[highest]) highest = k;
    if (k % 23 != 22)
      steepest = std::max(steepest, std::abs(map.settlement[k + 1] - map.settlement[k]));
  }
  EXPECT_EQ(results["minimum"]["point"], lowest + 1);
  EXPECT_EQ(results["maximum"]["point"], highest + 1);
  // Millimetres over 0.8 m, that is 800 mm.
  EXPECT_DOUBLE_EQ(results["distortion"]["largest_along_x"]["angular_distortion"].get<double>(),
                   steepest / 800.0);
}

TEST(MapInterfaceTest, MapGoesToJsonAndBackAndIsSetThroughTheInterface) {
  const std::string given =
      siteDocument(R"({"number": 1, "x": 0, "y": 0, "start_layer": 1})", kGrid);
  RunHandle run = newRun();
  ASSERT_EQ(veldor_read_problem_json_text(run.get(), given.data(), given.size()), 0);
  const std::string written = textOf(veldor_problem_json_text, run.get());
  const SchemaValidator validator(json::parse(std::ifstream(VELDOR_PROBLEM_SCHEMA)));
  EXPECT_EQ(validator.violations(json::parse(written)), std::vector<std::string>{});
  json expected = json::parse(kGrid);
  expected["start_layer"] = 1;
  EXPECT_EQ(json::parse(written)["map"], expected);
  RunHandle again = newRun();
  ASSERT_EQ(veldor_read_problem_json_text(again.get(), written.data(), written.size()), 0);
  EXPECT_EQ(textOf(veldor_problem_json_text, again.get()), written);

  // A list replaces the grid and keeps its sections; a bad value stops the analysis on "map".
  const double x[] = {0.0, 9.0, 20.0};
  const double y[] = {0.0, 2.0, 0.5};
  ASSERT_EQ(veldor_set_map_points(again.get(), x, y, 3, 7), 0);
  const json list = json::parse(textOf(veldor_problem_json_text, again.get()))["map"];
  EXPECT_EQ(list["points"], json({{0.0, 0.0}, {9.0, 2.0}, {20.0, 0.5}}));
  EXPECT_EQ(list["sections"][0]["id"], "A-A");
  EXPECT_EQ(veldor_analyse(again.get()), VELDOR_STATUS_INPUT_OUT_OF_RANGE);
  veldor_error_info error;
  veldor_error(again.get(), &error);
  EXPECT_STREQ(error.record_name, "MAP");
  EXPECT_STREQ(error.field_name, "start_layer");
  ASSERT_EQ(veldor_set_map_points(again.get(), x, y, 3, 2), 0);
  ASSERT_EQ(veldor_analyse(again.get()), 0);
  std::int32_t nx = 0;
  std::int32_t ny = 0;
  ASSERT_EQ(veldor_get_map_size(again.get(), &nx, &ny), 0);
  EXPECT_EQ(nx, 3);
  EXPECT_EQ(ny, 1);
  const SchemaValidator results(json::parse(std::ifstream(VELDOR_RESULTS_SCHEMA)));
  const json listResults = json::parse(textOf(veldor_json_text, again.get()));
  EXPECT_EQ(results.violations(listResults), std::vector<std::string>{});
  EXPECT_EQ(listResults["results"]["map"]["points"], json({{0.0, 0.0}, {9.0, 2.0}, {20.0, 0.5}}));

  ASSERT_EQ(veldor_clear_map(again.get()), 0);
  ASSERT_EQ(veldor_analyse(again.get()), 0);
  EXPECT_EQ(veldor_get_map_values(again.get(), nullptr, nullptr, nullptr, 0), 0);
  EXPECT_FALSE(json::parse(textOf(veldor_problem_json_text, again.get())).contains("map"));
}

// The rows of a CSV table, each field read as a double; the header line into header.
std::vector<std::vector<double>> csvRows(const std::string& table, std::string& header) {
  std::istringstream lines(table);
  std::getline(lines, header);
  std::vector<std::vector<double>> rows;
  for (std::string line; std::getline(lines, line);) {
    std::vector<double>& row = rows.emplace_back();
    for (const char* at = line.data(); at <= line.data() + line.size(); ++at) {
      double value = 0.0;
      const auto read = std::from_chars(at, line.data() + line.size(), value);
      EXPECT_EQ(read.ec, std::errc()) << line;
      row.push_back(value);
      at = read.ptr;
    }
  }
  return rows;
}

// The map's CSV from the library: a row per node in the map's order with its number, its
// position and settlement, each read back the very double veldor_get_map_values gives, and
// its 1-based column and row. A list of points has no columns and rows; a map not yet
// analysed and a problem without a map give only the header.
TEST(MapInterfaceTest, MapCsvReadsBackToTheMapValues) {
  RunHandle run =
      analysed(siteDocument(R"({"number": 1, "x": 0, "y": 0, "start_layer": 1})", kGrid));
  const MapValues grid = mapValues(run.get());
  std::string header;
  const auto rows = csvRows(textOf(veldor_csv_text, run.get(), VELDOR_CSV_MAP), header);
  EXPECT_EQ(header, "point,x_m,y_m,settlement_mm,i,j");
  ASSERT_EQ(rows.size(), 23u * 14u);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::vector<double> expected{static_cast<double>(k + 1),
                                       grid.x[k],
                                       grid.y[k],
                                       grid.settlement[k],
                                       static_cast<double>(k % 23 + 1),
                                       static_cast<double>(k / 23 + 1)};
    ASSERT_EQ(rows[k], expected) << k;
  }
  {
    // The tables written to a folder hold the same text as map.csv.
    const ScratchDirectory scratch;
    ASSERT_EQ(veldor_write_csv(run.get(), "."), 0);
    EXPECT_EQ(readFile("map.csv"), textOf(veldor_csv_text, run.get(), VELDOR_CSV_MAP));
  }

  const double x[] = {0.0, 9.0, 20.0};
  const double y[] = {0.0, 2.0, 0.5};
  ASSERT_EQ(veldor_set_map_points(run.get(), x, y, 3, 1), 0);
  EXPECT_EQ(textOf(veldor_csv_text, run.get(), VELDOR_CSV_MAP), "point,x_m,y_m,settlement_mm\n");
  ASSERT_EQ(veldor_analyse(run.get()), 0);
  const MapValues list = mapValues(run.get());
  const auto listRows = csvRows(textOf(veldor_csv_text, run.get(), VELDOR_CSV_MAP), header);
  EXPECT_EQ(header, "point,x_m,y_m,settlement_mm");
  ASSERT_EQ(listRows.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(listRows[k], (std::vector<double>{static_cast<double>(k + 1), list.x[k], list.y[k],
                                                list.settlement[k]}));
  }

  ASSERT_EQ(veldor_clear_map(run.get()), 0);
  ASSERT_EQ(veldor_analyse(run.get()), 0);
  EXPECT_EQ(textOf(veldor_csv_text, run.get(), VELDOR_CSV_MAP), "point,x_m,y_m,settlement_mm\n");
  const ScratchDirectory scratch;  // without a map, no map.csv
  ASSERT_EQ(veldor_write_csv(run.get(), "."), 0);
  EXPECT_TRUE(std::filesystem::exists("points.csv"));
  EXPECT_FALSE(std::filesystem::exists("map.csv"));
}

// Every neighbouring pair of a grid map counted apart from the library: along x, along y and
// on both diagonals (dx and dy apart, and their hypotenuse, in millimetres as the settlements
// are), and those whose angular distortion is above the limit.
struct PairCounts {
  std::size_t pairs[3] = {};
  std::size_t over[3] = {};
  double largest = 0.0;
};

PairCounts countPairs(const MapValues& map, std::size_t nx, double dx, double dy, double limit) {
  PairCounts counts;
  const double diagonal = std::sqrt(dx * dx + dy * dy);
  auto pair = [&](std::size_t a, std::size_t b, double distance, std::size_t direction) {
    const double beta = std::abs(map.settlement[b] - map.settlement[a]) / distance;
    ++counts.pairs[direction];
    if (beta > limit) ++counts.over[direction];
    counts.largest = std::max(counts.largest, beta);
  };
  const std::size_t ny = map.settlement.size() / nx;
  for (std::size_t j = 0; j < ny; ++j) {
    for (std::size_t i = 0; i < nx; ++i) {
      const std::size_t k = j * nx + i;
      if (i + 1 < nx) pair(k, k + 1, dx, 0);
      if (j + 1 < ny) pair(k, k + nx, dy, 1);
      if (i + 1 < nx && j + 1 < ny) {
        pair(k, k + nx + 1, diagonal, 2);
        pair(k + 1, k + nx, diagonal, 2);
      }
    }
  }
  return counts;
}

// The judgement of the document against counts made apart: each direction's pairs, those
// above the limit and their share, the worst ratio to the limit and whether any exceeds.
void expectJudgement(const json& judgement, const PairCounts& counts, double limit) {
  const char* keys[] = {"along_x", "along_y", "diagonal"};
  std::size_t pairs = 0;
  std::size_t over = 0;
  for (std::size_t d = 0; d < 3; ++d) {
    const json& part = judgement[keys[d]];
    EXPECT_EQ(part["pairs"], counts.pairs[d]) << keys[d];
    EXPECT_EQ(part["over_limit"], counts.over[d]) << keys[d];
    EXPECT_DOUBLE_EQ(part["fraction_over"].get<double>(),
                     static_cast<double>(counts.over[d]) / static_cast<double>(counts.pairs[d]))
        << keys[d];
    EXPECT_EQ(part["exceeds"], counts.over[d] > 0) << keys[d];
    pairs += counts.pairs[d];
    over += counts.over[d];
  }
  const json& all = judgement["all"];
  EXPECT_EQ(all["pairs"], pairs);
  EXPECT_EQ(all["over_limit"], over);
  EXPECT_DOUBLE_EQ(all["fraction_over"].get<double>(),
                   static_cast<double>(over) / static_cast<double>(pairs));
  EXPECT_DOUBLE_EQ(all["worst_ratio"].get<double>(), counts.largest / limit);
  EXPECT_EQ(all["exceeds"], over > 0);
}

// A grid map judged against the problem's limit of angular distortion, given as a value or by
// a published criterion's name (Bjerrum's 1/500 for cracking): the counts over the whole grid
// equal those a plain count of every pair finds. Without a limit the document has no
// judgement and the page no line of it.
TEST(MapInterfaceTest, GridPairsAreJudgedAgainstTheProblemsLimit) {
  const std::string plain =
      siteDocument(R"({"number": 1, "x": 0, "y": 0, "start_layer": 1})", kGrid);
  auto withLimit = [&](const std::string& limit) {
    std::string document = plain;
    document.insert(document.size() - 1,
                    R"(, "distortion": {"limits": {"angular_distortion": )" + limit + "}}");
    return document;
  };
  const SchemaValidator validator(json::parse(std::ifstream(VELDOR_RESULTS_SCHEMA)));
  RunHandle run = analysed(plain);
  const json none = json::parse(textOf(veldor_json_text, run.get()))["results"]["map"];
  EXPECT_FALSE(none["distortion"].contains("judgement"));
  EXPECT_EQ(textOf(veldor_html_text, run.get(), nullptr).find("map-judgement"), std::string::npos);
  const MapValues map = mapValues(run.get());

  // Half the steepest pair: some pairs above it, some below.
  const double half = countPairs(map, 23, 800.0, 700.0, 0.0).largest / 2.0;
  RunHandle valued = analysed(withLimit(json(half).dump()));
  const json document = json::parse(textOf(veldor_json_text, valued.get()));
  EXPECT_EQ(validator.violations(document), std::vector<std::string>{});
  const json& judgement = document["results"]["map"]["distortion"]["judgement"];
  EXPECT_EQ(judgement["limit"].get<double>(), half);
  EXPECT_TRUE(judgement["criterion"].is_null());
  const PairCounts counts = countPairs(map, 23, 800.0, 700.0, half);
  expectJudgement(judgement, counts, half);
  EXPECT_GT(judgement["all"]["over_limit"].get<std::size_t>(), 0u);
  EXPECT_LT(judgement["all"]["over_limit"], judgement["all"]["pairs"]);
  // The getter gives the same counts.
  veldor_map_judgement judged{};
  ASSERT_EQ(veldor_get_map_judgement(valued.get(), &judged), 1);
  EXPECT_EQ(judged.limit, half);
  EXPECT_STREQ(judged.criterion, "");
  for (std::size_t d = 0; d < 3; ++d) {
    EXPECT_EQ(judged.pairs[d], static_cast<std::int64_t>(counts.pairs[d])) << d;
    EXPECT_EQ(judged.over_limit[d], static_cast<std::int64_t>(counts.over[d])) << d;
  }
  EXPECT_EQ(judged.pairs[3], judged.pairs[0] + judged.pairs[1] + judged.pairs[2]);
  EXPECT_EQ(judged.over_limit[3],
            judged.over_limit[0] + judged.over_limit[1] + judged.over_limit[2]);
  EXPECT_DOUBLE_EQ(judged.worst_ratio[3], counts.largest / half);
  EXPECT_EQ(veldor_get_map_judgement(run.get(), &judged), 0);  // no limit
  EXPECT_EQ(judged.pairs[3], 0);

  RunHandle named = analysed(withLimit(R"({"criterion": "bjerrum_1963_cracking"})"));
  const json byName = json::parse(textOf(veldor_json_text, named.get()));
  EXPECT_EQ(validator.violations(byName), std::vector<std::string>{});
  const json& criterion = byName["results"]["map"]["distortion"]["judgement"];
  EXPECT_EQ(criterion["criterion"], "bjerrum_1963_cracking");
  EXPECT_EQ(criterion["limit"].get<double>(), 1.0 / 500.0);
  expectJudgement(criterion, countPairs(map, 23, 800.0, 700.0, 1.0 / 500.0), 1.0 / 500.0);
  ASSERT_EQ(veldor_get_map_judgement(named.get(), &judged), 1);
  EXPECT_STREQ(judged.criterion, "bjerrum_1963_cracking");
  const std::string page = textOf(veldor_html_text, named.get(), nullptr);
  EXPECT_NE(page.find("against the limit 1/500 (0.002000, bjerrum_1963_cracking)"),
            std::string::npos);
}

TEST(MapInterfaceTest, DocumentErrorsNameTheMapKey) {
  struct Case {
    const char* map;
    const char* pointer;
  };
  const Case cases[] = {
      {R"({"grid": {"origin": [0, 0], "spacing": [1, 1], "counts": [2, 2]}, "points": [[0, 0]]})",
       "/map"},
      {R"({"start_layer": 1})", "/map"},
      {R"({"grid": {"origin": [0, 0], "spacing": [1, 1], "counts": [2.5, 2]}})",
       "/map/grid/counts/0"},
      {R"({"grid": {"origin": [0, 0], "spacing": [1, 1]}})", "/map/grid"},
      {R"({"points": [[0, 0], [1]]})", "/map/points/1"},
      {R"({"points": [[0, 0]], "sections": [{"id": "A", "from": [0, 0]}]})", "/map/sections/0"},
  };
  for (const Case& c : cases) {
    const std::string document =
        siteDocument(R"({"number": 1, "x": 0, "y": 0, "start_layer": 1})", c.map);
    RunHandle run = newRun();
    EXPECT_NE(veldor_read_problem_json_text(run.get(), document.data(), document.size()), 0)
        << c.map;
    veldor_error_info error;
    veldor_error(run.get(), &error);
    EXPECT_STREQ(error.field_name, c.pointer) << c.map << ": " << error.message;
  }
  // A value checked with the problem is named by its pointer too.
  const std::string zero =
      siteDocument(R"({"number": 1, "x": 0, "y": 0, "start_layer": 1})",
                   R"({"grid": {"origin": [0, 0], "spacing": [0, 1], "counts": [2, 2]}})");
  RunHandle run = newRun();
  ASSERT_EQ(veldor_read_problem_json_text(run.get(), zero.data(), zero.size()), 0);
  ASSERT_EQ(veldor_validate(run.get()), 1);
  EXPECT_EQ(textOf(veldor_issue_pointer, run.get(), 1), "/map/grid/spacing/0");
}

}  // namespace

// The handle's thread count shares the points and the map's blocks differently but cannot
// change a bit: one thread and three give the same map and the same point totals. A negative
// count is refused as a bad argument and leaves the handle as it was.
TEST(MapInterfaceTest, ThreadCountChangesNoValue) {
  const std::string document =
      siteDocument(R"({"number": 1, "x": 0, "y": 0, "start_layer": 1})",
                   R"({"grid": {"origin": [-6, -6], "spacing": [0.5, 0.5], "counts": [40, 30]}})");
  std::vector<MapValues> maps;
  std::vector<float> totals;
  for (const std::int32_t threads : {1, 3}) {
    RunHandle run = newRun();
    ASSERT_EQ(veldor_set_threads(run.get(), threads), 0);
    ASSERT_EQ(veldor_read_problem_json_text(run.get(), document.data(), document.size()), 0);
    ASSERT_EQ(veldor_analyse(run.get()), 0);
    maps.push_back(mapValues(run.get()));
    veldor_point point{};
    ASSERT_EQ(veldor_get_points(run.get(), &point, 1), 1);
    totals.push_back(point.total_settlement);
  }
  EXPECT_EQ(maps[0].settlement, maps[1].settlement);
  EXPECT_EQ(totals[0], totals[1]);
  RunHandle run = newRun();
  EXPECT_EQ(veldor_set_threads(run.get(), -1), VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_set_threads(nullptr, 2), VELDOR_STATUS_INVALID_ARGUMENT);
}

// A map gathered from tasks: the settlements given back to a handle that only read the
// problem give the same map object as a local analysis, judgement included (the local run's
// document is the reference), less the settlements the caller holds. Settlements that are not the
// map's, or not finite, give "".
TEST(MapInterfaceTest, GatheredSettlementsGiveTheLocalMapObject) {
  std::string document = siteDocument(R"({"number": 1, "x": 0, "y": 0, "start_layer": 1})", kGrid);
  document.insert(
      document.size() - 1,
      R"(, "distortion": {"limits": {"angular_distortion": {"criterion": "bjerrum_1963_cracking"}}})");
  RunHandle local = analysed(document);
  json expected = json::parse(textOf(veldor_json_text, local.get()))["results"]["map"];
  expected.erase("settlements");  // the caller's own
  ASSERT_TRUE(expected["distortion"].contains("judgement"));
  std::vector<double> settlement = mapValues(local.get()).settlement;

  RunHandle read = newRun();
  ASSERT_EQ(veldor_read_problem_json_text(read.get(), document.data(), document.size()), 0);
  const auto gathered = [&](const double* values, std::int64_t count) {
    std::string text(veldor_map_results_json_text(read.get(), values, count, nullptr, 0), '\0');
    veldor_map_results_json_text(read.get(), values, count, text.data(), text.size() + 1);
    return text;
  };
  const auto count = static_cast<std::int64_t>(settlement.size());
  EXPECT_EQ(json::parse(gathered(settlement.data(), count)), expected);
  EXPECT_EQ(gathered(settlement.data(), count - 1), "");
  EXPECT_EQ(gathered(nullptr, count), "");
  settlement[7] = std::nan("");
  EXPECT_EQ(gathered(settlement.data(), count), "");
}
