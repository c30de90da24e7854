#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "api_support.h"

namespace {

using namespace veldor::testing;

std::string siteMapPath() {
  return (std::filesystem::path(VELDOR_EXAMPLES_DIR) / "site_map.json").string();
}

RunHandle siteMap() {
  RunHandle run = newRun();
  EXPECT_EQ(veldor_read_problem_json_file(run.get(), siteMapPath().c_str()), 0);
  return run;
}

std::int32_t setMap(veldor_run* run, const std::string& text) {
  return veldor_set_map_json(run, text.data(), text.size());
}

// The map's object taken out and put back gives the whole document again; "{}" and "null"
// take the map away, and a problem without a map writes "{}".
TEST(MapRequestJson, RoundTripsThroughTheProblemDocument) {
  RunHandle run = siteMap();
  const std::string document = textOf(veldor_problem_json_text, run.get());
  const std::string map = textOf(veldor_map_json_text, run.get());
  EXPECT_EQ(map.rfind("{\"grid\": {\"origin\": [-20, -20]", 0), 0u) << map;

  for (const std::string none : {"{}", "null", " { } "}) {
    ASSERT_EQ(setMap(run.get(), map), 0);
    ASSERT_EQ(setMap(run.get(), none), 0) << none;
    EXPECT_EQ(veldor_count(run.get(), VELDOR_MAP), 0);
    EXPECT_EQ(textOf(veldor_map_json_text, run.get()), "{}\n");
    EXPECT_EQ(textOf(veldor_problem_json_text, run.get()).find("\"map\""), std::string::npos);
  }
  ASSERT_EQ(setMap(run.get(), map), 0);
  EXPECT_EQ(textOf(veldor_problem_json_text, run.get()), document);
  EXPECT_EQ(veldor_count(run.get(), VELDOR_MAP), 41 * 41);

  const std::string points =
      R"({"points": [[1.5, -2], [0.1, 3]], "start_layer": 2, "sections": [{"id": "C",
          "from": [0, 0], "to": [1, 1]}]})";
  ASSERT_EQ(setMap(run.get(), points), 0);
  const std::string written = textOf(veldor_map_json_text, run.get());
  ASSERT_EQ(setMap(run.get(), written), 0);
  EXPECT_EQ(textOf(veldor_map_json_text, run.get()), written);
  EXPECT_NE(written.find("[0.1, 3]"), std::string::npos) << written;
  EXPECT_NE(written.find("\"start_layer\": 2"), std::string::npos) << written;
}

// A map the reader refuses leaves the map as it was; values the reader takes but that cannot
// be analysed are issues of the map named by their key.
TEST(MapRequestJson, ErrorsNameTheMapsKey) {
  RunHandle run = siteMap();
  const std::string before = textOf(veldor_map_json_text, run.get());
  const struct {
    const char* text;
    std::int32_t status;
  } refused[] = {
      {"{\"grid\": ", VELDOR_STATUS_UNREADABLE_INPUT},
      {R"({"grid": {"origin": [0, 0], "spacing": [1, 1], "counts": [2, 2]}, "points": [[0, 0]]})",
       VELDOR_STATUS_UNREADABLE_INPUT},
      {R"({"points": [[0, "1"]]})", VELDOR_STATUS_UNREADABLE_INPUT},
      {R"({"points": [[0, 1]], "colour": "red"})", VELDOR_STATUS_UNREADABLE_INPUT},
      {R"({"grid": {"origin": [0, 0], "spacing": [1, 1]}})", VELDOR_STATUS_UNREADABLE_INPUT},
      {"[]", VELDOR_STATUS_UNREADABLE_INPUT},
  };
  for (const auto& bad : refused) {
    EXPECT_EQ(setMap(run.get(), bad.text), bad.status) << bad.text;
    EXPECT_EQ(textOf(veldor_map_json_text, run.get()), before) << bad.text;
  }
  EXPECT_EQ(veldor_set_map_json(run.get(), nullptr, 0), VELDOR_STATUS_INVALID_ARGUMENT);

  const struct {
    const char* text;
    const char* pointer;
  } issues[] = {
      {R"({"grid": {"origin": [0, 0], "spacing": [1, 1], "counts": [0, 3]}})",
       "/map/grid/counts/0"},
      {R"({"grid": {"origin": [0, 0], "spacing": [1, -1], "counts": [2, 3]}})",
       "/map/grid/spacing/1"},
      {R"({"points": [[0, 0], [1e39, 0]]})", "/map/points/1/0"},
  };
  for (const auto& bad : issues) {
    ASSERT_EQ(setMap(run.get(), bad.text), 0) << bad.text;
    ASSERT_EQ(veldor_validate(run.get()), 1) << bad.text;
    EXPECT_EQ(textOf(veldor_issue_pointer, run.get(), 1), bad.pointer);
    EXPECT_EQ(veldor_analyse(run.get()), VELDOR_STATUS_INPUT_OUT_OF_RANGE);
  }
}

struct Positions {
  std::vector<double> x, y;
};

// The map's positions before the analysis, fetched in pieces of `piece`, the last one asked
// for beyond the map's end.
Positions positionsBefore(const veldor_run* run, std::int32_t piece) {
  const std::int32_t count = veldor_count(run, VELDOR_MAP);
  Positions positions{std::vector<double>(count + piece), std::vector<double>(count + piece)};
  for (std::int32_t first = 0; first < count; first += piece) {
    const std::int32_t given = veldor_get_map_positions(
        run, first, piece, positions.x.data() + first, positions.y.data() + first);
    EXPECT_EQ(given, std::min(piece, count - first));
  }
  EXPECT_EQ(veldor_get_map_positions(run, count, piece, positions.x.data(), nullptr), 0);
  positions.x.resize(count);
  positions.y.resize(count);
  return positions;
}

// The positions before the analysis are those the analysis gives its settlements at, bit for
// bit: a rotated grid of uneven spacings, and a list of points not exactly floats.
TEST(MapRequestJson, PositionsAreThoseOfTheAnalysis) {
  for (const std::string map :
       {R"({"grid": {"origin": [-7.3, 2.1], "spacing": [0.7, 1.3], "counts": [17, 9],
            "rotation": 33.3}})",
        R"({"points": [[0.1, 0.2], [-3.3, 7.7], [12.345678901, -0.3]]})"}) {
    RunHandle run = siteMap();
    ASSERT_EQ(setMap(run.get(), map), 0);
    const Positions before = positionsBefore(run.get(), 50);
    ASSERT_EQ(veldor_analyse(run.get()), 0);
    const std::int32_t count = veldor_get_map_values(run.get(), nullptr, nullptr, nullptr, 0);
    ASSERT_EQ(static_cast<std::size_t>(count), before.x.size());
    std::vector<double> x(count), y(count);
    veldor_get_map_values(run.get(), x.data(), y.data(), nullptr, count);
    EXPECT_EQ(x, before.x);
    EXPECT_EQ(y, before.y);
    // A list's positions are its points rounded to float: 0.1 is no float.
    if (before.x.size() == 3) {
      EXPECT_EQ(before.x[0], static_cast<double>(0.1f));
    }
  }
  RunHandle none = newRun();
  double x = 0.0;
  EXPECT_EQ(veldor_get_map_positions(none.get(), 0, 1, &x, &x), 0);
}

}  // namespace
