// The problem documents: every test problem through the JSON document and the input data
// text and back, the document's errors with their pointers, and the problems each format
// refuses to hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api_support.h"
#include "schema_validator.h"
#include "support/scratch_directory.h"

namespace {

using namespace veldor::testing;
using nlohmann::json;

const veldor_report_options kHeading{"1.0", "Tester", "", "", "", 1, {2026, 1, 2, 3, 4, 5}};

std::string reportOf(const veldor_run* run) {
  const size_t length = veldor_report_text(run, &kHeading, nullptr, 0);
  std::string text(length + 1, '\0');
  veldor_report_text(run, &kHeading, text.data(), text.size());
  text.resize(length);
  return text;
}

// The report, plot and message file of an analysis.
struct Outputs {
  std::string report, plot, messages;
  bool operator==(const Outputs&) const = default;
};
Outputs outputsOf(const veldor_run* run) {
  return {reportOf(run), textOf(veldor_plot_text, run), textOf(veldor_messages_text, run)};
}

// The lines of a text that differ from another's, as "line N: a | b".
std::vector<std::string> differingLines(const std::string& a, const std::string& b) {
  const std::vector<std::string> left = linesOf(a), right = linesOf(b);
  std::vector<std::string> differing;
  for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    const std::string l = i < left.size() ? left[i] : "", r = i < right.size() ? right[i] : "";
    if (l != r) differing.push_back("line " + std::to_string(i + 1) + ": " + l + " | " + r);
  }
  return differing;
}

// Every test problem that reads without a stop goes to the JSON document (which follows the
// schema), back to input data text and back again, and its analysis writes what the
// original's writes; the document read again gives the same document. The classic text
// reads a negative count as none, and the JSON document has only lists: such a problem comes
// back with a count of 0, so its report differs only in the count lines.
TEST(ProblemDocumentsTest, EveryProblemGoesToJsonAndBackUnchanged) {
  const SchemaValidator validator(json::parse(std::ifstream(VELDOR_PROBLEM_SCHEMA)));
  int roundTrips = 0;
  for (const auto& problem : allProblems()) {
    SCOPED_TRACE(problem.filename().string());
    RunHandle original = newRun();
    if (veldor_read_file(original.get(), problem.string().c_str()) != 0) continue;
    const std::string document = textOf(veldor_problem_json_text, original.get());
    ASSERT_FALSE(document.empty());
    EXPECT_EQ(validator.violations(json::parse(document)), std::vector<std::string>{});

    RunHandle fromJson = newRun();
    ASSERT_EQ(veldor_read_problem_json_text(fromJson.get(), document.data(), document.size()), 0);
    EXPECT_EQ(textOf(veldor_problem_json_text, fromJson.get()), document);
    const std::string text = textOf(veldor_problem_text, fromJson.get());
    RunHandle fromText = newRun();
    ASSERT_EQ(veldor_read_text(fromText.get(), text.data(), text.size()), 0);
    EXPECT_EQ(textOf(veldor_problem_json_text, fromText.get()), document);

    const std::int32_t status = veldor_analyse(original.get());
    EXPECT_EQ(veldor_analyse(fromText.get()), status);
    EXPECT_EQ(veldor_analyse(fromJson.get()), status);
    const Outputs expected = outputsOf(original.get());
    EXPECT_EQ(outputsOf(fromJson.get()), outputsOf(fromText.get()));
    EXPECT_EQ(outputsOf(fromText.get()).plot, expected.plot);
    EXPECT_EQ(outputsOf(fromText.get()).messages, expected.messages);
    for (const std::string& line : differingLines(expected.report, reportOf(fromText.get())))
      EXPECT_NE(line.find("NUMBER OF"), std::string::npos) << line;
    ++roundTrips;
  }
  EXPECT_GE(roundTrips, 15);
}

// A number goes from its text straight to the nearest float, keeping its sign also when
// written as a whole number (-0). 1.0000000596046447753906251
// lies just above the midpoint 1 + 2^-24 of 1 and 1 + 2^-23, so its float is 1 + 2^-23;
// through a double it would first become the midpoint itself and then 1 (ties to even).
// The writer gives the shortest text of each float: 0.1f as 0.1, 1 + 2^-23 as 1.0000001.
TEST(ProblemDocumentsTest, NumbersGoStraightToFloatAndBackInTheirShortestText) {
  const std::string document = R"({"format": "veldor-problem", "version": 1, "unit_system": "US",
    "layers": [{"number": 1, "depth_to_bottom": 1.0000000596046447753906251, "unit_weight": 0.1,
                "curve": 1, "thickness_factor": 1e-50}],
    "curves": [{"number": 1, "title": "", "slope_percent": -0}]})";
  RunHandle run = newRun();
  ASSERT_EQ(veldor_read_problem_json_text(run.get(), document.data(), document.size()), 0);
  double depth = 0.0, weight = 0.0, factor = 1.0;
  veldor_get_value(run.get(), VELDOR_LAYER, 1, VELDOR_LAYER_DEPTH_TO_BOTTOM, &depth);
  veldor_get_value(run.get(), VELDOR_LAYER, 1, VELDOR_LAYER_UNIT_WEIGHT, &weight);
  veldor_get_value(run.get(), VELDOR_LAYER, 1, VELDOR_LAYER_THICKNESS_FACTOR, &factor);
  EXPECT_EQ(depth, 1.0 + std::ldexp(1.0, -23));
  EXPECT_EQ(weight, static_cast<double>(0.1f));
  EXPECT_EQ(factor, 0.0);  // below every float: a zero, as the input data text reads it
  double slope = 0.0;
  veldor_get_value(run.get(), VELDOR_CURVE, 1, VELDOR_CURVE_SLOPE_PERCENT, &slope);
  EXPECT_TRUE(std::signbit(slope));
  const std::string written = textOf(veldor_problem_json_text, run.get());
  EXPECT_NE(written.find(R"("depth_to_bottom": 1.0000001, "unit_weight": 0.1,)"), std::string::npos)
      << written;
  EXPECT_NE(textOf(veldor_problem_text, run.get()).find("\n1 1.0000001 0.1 1 0\n"),
            std::string::npos);
}

// A document with one record of every kind, each value on a line of its own place, for the
// table of errors below.
std::string documentWith(const std::string& from, const std::string& to) {
  std::string document = R"({
  "format": "veldor-problem",
  "version": 1,
  "title": ["FOOTING", ""],
  "unit_system": "US",
  "units": {"length": "ft", "pressure": "ksf"},
  "layers": [
    {"number": 1, "depth_to_bottom": 10, "unit_weight": 120, "curve": 1, "thickness_factor": 1}
  ],
  "curves": [
    {"number": 1, "title": "CLAY", "pairs": [{"strain_percent": 0, "pressure": 0.05},
                                            {"strain_percent": 9, "pressure": 20}]}
  ],
  "points": [{"number": 1, "x": 0, "y": 0, "start_layer": 1}],
  "areas": [{"id": "F1", "shape": "rectangle", "x": 0, "y": 0, "x_length": 10,
             "y_length": 10, "slope": 0, "loading": 2, "elevation": 0}],
  "pile_load_depth_mode": 1,
  "piles": []
})";
  if (from.empty()) return document;
  const std::size_t at = document.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? document : document.replace(at, from.size(), to);
}

// Each kind of error stops the read with its status, the pointer of the value and the line it
// stands on; the handle then holds no problem.
TEST(ProblemDocumentsTest, ABadDocumentStopsWithTheStatusPointerAndLineOfItsValue) {
  struct Case {
    std::string from;
    std::string to;
    std::int32_t status;
    const char* pointer;
    std::int32_t line;
  };
  const Case cases[] = {
      // Text that is no JSON, and a key given twice.
      {"\"version\": 1,", "\"version\": 1", 14, "", 4},
      {"\"version\": 1,", "\"version\": 1, \"version\": 1,", 14, "", 3},
      {"\"piles\": []\n}", "\"piles\": [", 14, "", 18},
      // Values of the wrong type.
      {"\"unit_weight\": 120", "\"unit_weight\": \"120\"", 14, "/layers/0/unit_weight", 8},
      {"\"unit_system\": \"US\"", "\"unit_system\": 1", 14, "/unit_system", 5},
      {"\"curve\": 1,", "\"curve\": 1.0,", 14, "/layers/0/curve", 8},
      {"\"curve\": 1,", "\"curve\": 1e0,", 14, "/layers/0/curve", 8},
      {"\"points\": [{", "\"points\": [[], {", 14, "/points/0", 14},
      {"\"title\": [\"FOOTING\", \"\"]", "\"title\": [\"FOOTING\"]", 14, "/title", 4},
      // Keys missing or unknown, a curve with both or neither of its forms.
      {"\"format\": \"veldor-problem\",", "", 14, "", 19},
      {"\"curve\": 1, ", "", 14, "/layers/0", 8},
      {"\"strain_percent\": 9, ", "", 14, "/curves/0/pairs/1", 12},
      {"\"slope\": 0, ", "\"slope\": 0, \"angle\": 0, ", 14, "/areas/0/angle", 16},
      {"\"units\": {", "\"colour\": \"red\", \"units\": {", 14, "/colour", 6},
      {"\"title\": \"CLAY\",", "\"title\": \"CLAY\", \"slope_percent\": 1,", 14, "/curves/0", 12},
      {"\"format\": \"veldor-problem\"", "\"format\": \"veldor-results\"", 14, "/format", 2},
      // Values out of range.
      {"\"curve\": 1,", "\"curve\": 2147483648,", 15, "/layers/0/curve", 8},
      {"\"number\": 1, \"x\"", "\"number\": -99999999999999999999999, \"x\"", 15,
       "/points/0/number", 14},
      {"\"unit_weight\": 120", "\"unit_weight\": 3.5e38", 15, "/layers/0/unit_weight", 8},
      {"\"FOOTING\"", "\"" + std::string(69, 'T') + "\"", 15, "/title/0", 4},
      {"\"CLAY\"", "\"" + std::string(61, 'C') + "\"", 15, "/curves/0/title", 11},
      {"\"F1\"", "\"F1234\"", 15, "/areas/0/id", 15},
      {"\"rectangle\"", "\"square\"", 15, "/areas/0/shape", 15},
      {"\"unit_system\": \"US\"", "\"unit_system\": \"metric\"", 15, "/unit_system", 5},
      {"\"pressure\": \"ksf\"", "\"pressure\": \"kPa\"", 15, "/units/pressure", 6},
      {"\"version\": 1", "\"version\": 2", 15, "/version", 3},
      {"\"pairs\": [{\"strain_percent\": 0, \"pressure\": 0.05},\n"
       "                                            {\"strain_percent\": 9, \"pressure\": 20}]",
       "\"pairs\": []", 15, "/curves/0/pairs", 11},
      // The soil models and groundwater: names, flags and doubles (a number beyond every
      // double is no JSON to the parser).
      {"\"title\": \"CLAY\",", "\"title\": \"CLAY\", \"model\": \"clay\",", 15, "/curves/0/model",
       11},
      {"\"title\": \"CLAY\",", "\"title\": \"CLAY\", \"model\": 1,", 14, "/curves/0/model", 11},
      {"\"title\": \"CLAY\",", "\"title\": \"CLAY\", \"preconsolidation\": \"ocr\",", 15,
       "/curves/0/preconsolidation", 11},
      {"\"title\": \"CLAY\",", "\"title\": \"CLAY\", \"void_ratio\": \"0.8\",", 14,
       "/curves/0/void_ratio", 11},
      {"\"thickness_factor\": 1", "\"thickness_factor\": 1, \"own_piezometric_level\": 1", 14,
       "/layers/0/own_piezometric_level", 8},
      {"\"thickness_factor\": 1", "\"thickness_factor\": 1, \"saturated_unit_weight\": 1e309", 14,
       "", 8},
      {"\"pile_load_depth_mode\": 1,", "\"groundwater\": \"yes\",", 14, "/groundwater", 17},
      {"\"pile_load_depth_mode\": 1,", "\"water_table_depth\": null,", 14, "/water_table_depth",
       17},
      {"\"pile_load_depth_mode\": 1,", "\"water_level\": 2,", 14, "/water_level", 17},
      // An area's rigidity is a flag, and the only key of an area that may be left out.
      {"\"elevation\": 0}", "\"elevation\": 0, \"rigid\": 1}", 14, "/areas/0/rigid", 16},
      {"\"elevation\": 0}", "\"elevation\": 0, \"rigid\": \"true\"}", 14, "/areas/0/rigid", 16},
      {", \"elevation\": 0}", "}", 14, "/areas/0", 16},
  };
  for (const Case& c : cases) {
    const std::string document = documentWith(c.from, c.to);
    SCOPED_TRACE(document);
    RunHandle run = newRun();
    EXPECT_EQ(veldor_read_problem_json_text(run.get(), document.data(), document.size()), c.status);
    veldor_error_info error{};
    EXPECT_EQ(veldor_error(run.get(), &error), c.status);
    EXPECT_STREQ(error.field_name, c.pointer);
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(veldor_count(run.get(), VELDOR_LAYER), 0);
    EXPECT_EQ(veldor_analyse(run.get()), VELDOR_STATUS_OUT_OF_SEQUENCE);
    EXPECT_EQ(veldor_problem_json_text(run.get(), nullptr, 0), 0u);
  }
}

// The error names its record and says what was expected, with the line and column.
TEST(ProblemDocumentsTest, AnErrorNamesItsRecordAndWhatWasExpected) {
  const std::string document = documentWith("\"unit_weight\": 120", "\"unit_weight\": true");
  RunHandle run = newRun();
  veldor_read_problem_json_text(run.get(), document.data(), document.size());
  veldor_error_info error{};
  veldor_error(run.get(), &error);
  EXPECT_STREQ(error.record_name, "LAYER 1");
  EXPECT_EQ(error.record_number, 1);
  EXPECT_STREQ(error.found, "true");
  EXPECT_STREQ(error.message,
               "JSON PROBLEM ERROR: line 8, column 60, /layers/0/unit_weight: expected a number, "
               "found a boolean");
}

// An unknown soil model names the models there are.
TEST(ProblemDocumentsTest, AnUnknownNameListsTheNamesAllowed) {
  const std::string document =
      documentWith("\"title\": \"CLAY\",", "\"title\": \"CLAY\", \"model\": \"Curve\",");
  RunHandle run = newRun();
  veldor_read_problem_json_text(run.get(), document.data(), document.size());
  veldor_error_info error{};
  EXPECT_EQ(veldor_error(run.get(), &error), VELDOR_STATUS_INPUT_OUT_OF_RANGE);
  EXPECT_STREQ(error.found, "\"Curve\"");
  EXPECT_NE(std::strstr(error.message,
                        "/curves/0/model: is none of \"curve\", \"compression_indices\", "
                        "\"compression_ratios\", \"constrained_modulus\", "
                        "\"volume_compressibility\", \"modulus_number\" or \"elastic_modulus\""),
            nullptr)
      << error.message;
}

// Every soil model and groundwater key, set to a value of its own, reads into its field (as
// the library's getter gives it back), is written as given and reads back the same. The
// doubles keep every digit (0.1 is 0.1, not the float 0.100000001490116; 5e-324 is the
// smallest double, 2^-1074, below every float), and the writer gives each its shortest text. The
// keys the curves leave out take their defaults.
TEST(ProblemDocumentsTest, SoilModelsAndGroundwaterGoToJsonAndBack) {
  const SchemaValidator validator(json::parse(std::ifstream(VELDOR_PROBLEM_SCHEMA)));
  std::string document = documentWith("", "");
  const auto add = [&](const std::string& after, const std::string& keys) {
    document.insert(document.find(after) + after.size(), keys);
  };
  add("\"thickness_factor\": 1",
      ", \"saturated_unit_weight\": 125.5,\n"
      "     \"own_piezometric_level\": true, \"piezometric_depth\": -2.25");
  add("\"title\": \"CLAY\",",
      " \"model\": \"compression_indices\",\n"
      "     \"compression_index\": 0.1, \"recompression_index\": 0.02, \"void_ratio\": 0.85,\n"
      "     \"compression_ratio\": 0.3, \"recompression_ratio\": 0.04,\n"
      "     \"preconsolidation\": \"preoverburden_pressure\", "
      "\"preconsolidation_pressure\": 5e-324,\n"
      "     \"overconsolidation_ratio\": 2.5, \"preoverburden_pressure\": 0.75,\n"
      "     \"constrained_modulus\": 250, \"volume_compressibility\": 0.004,\n"
      "     \"modulus_number\": 12, \"stress_exponent\": 0.5, \"reference_pressure\": 2.0885,\n"
      "     \"elastic_modulus\": 1e300, \"poisson_ratio\": 0.3,");
  add("\"pile_load_depth_mode\": 1,",
      " \"groundwater\": true, \"water_table_depth\": 0.1, \"water_unit_weight\": 62.4,");
  EXPECT_EQ(validator.violations(json::parse(document)), std::vector<std::string>{});

  RunHandle run = newRun();
  veldor_error_info error{};
  ASSERT_EQ(veldor_read_problem_json_text(run.get(), document.data(), document.size()), 0)
      << (veldor_error(run.get(), &error), error.message);
  struct Value {
    int32_t kind, index, field;
    double expected;
  };
  constexpr double kSmallestDouble = std::numeric_limits<double>::denorm_min();  // 2^-1074
  const Value values[] = {
      {VELDOR_PROBLEM, 0, VELDOR_GROUNDWATER, 1.0},
      {VELDOR_PROBLEM, 0, VELDOR_WATER_TABLE_DEPTH, 0.1},
      {VELDOR_PROBLEM, 0, VELDOR_WATER_UNIT_WEIGHT, 62.4},
      {VELDOR_LAYER, 1, VELDOR_LAYER_SATURATED_UNIT_WEIGHT, 125.5},
      {VELDOR_LAYER, 1, VELDOR_LAYER_OWN_PIEZOMETRIC_LEVEL, 1.0},
      {VELDOR_LAYER, 1, VELDOR_LAYER_PIEZOMETRIC_DEPTH, -2.25},
      {VELDOR_CURVE, 1, VELDOR_CURVE_MODEL, VELDOR_SOIL_COMPRESSION_INDICES},
      {VELDOR_CURVE, 1, VELDOR_CURVE_COMPRESSION_INDEX, 0.1},
      {VELDOR_CURVE, 1, VELDOR_CURVE_RECOMPRESSION_INDEX, 0.02},
      {VELDOR_CURVE, 1, VELDOR_CURVE_VOID_RATIO, 0.85},
      {VELDOR_CURVE, 1, VELDOR_CURVE_COMPRESSION_RATIO, 0.3},
      {VELDOR_CURVE, 1, VELDOR_CURVE_RECOMPRESSION_RATIO, 0.04},
      {VELDOR_CURVE, 1, VELDOR_CURVE_PRECONSOLIDATION, VELDOR_PREOVERBURDEN_PRESSURE},
      {VELDOR_CURVE, 1, VELDOR_CURVE_PRECONSOLIDATION_PRESSURE, kSmallestDouble},
      {VELDOR_CURVE, 1, VELDOR_CURVE_OVERCONSOLIDATION_RATIO, 2.5},
      {VELDOR_CURVE, 1, VELDOR_CURVE_PREOVERBURDEN_PRESSURE, 0.75},
      {VELDOR_CURVE, 1, VELDOR_CURVE_CONSTRAINED_MODULUS, 250.0},
      {VELDOR_CURVE, 1, VELDOR_CURVE_VOLUME_COMPRESSIBILITY, 0.004},
      {VELDOR_CURVE, 1, VELDOR_CURVE_MODULUS_NUMBER, 12.0},
      {VELDOR_CURVE, 1, VELDOR_CURVE_STRESS_EXPONENT, 0.5},
      {VELDOR_CURVE, 1, VELDOR_CURVE_REFERENCE_PRESSURE, 2.0885},
      {VELDOR_CURVE, 1, VELDOR_CURVE_ELASTIC_MODULUS, 1e300},
      {VELDOR_CURVE, 1, VELDOR_CURVE_POISSON_RATIO, 0.3},
  };
  for (const Value& v : values) {
    double value = 0.0;
    EXPECT_EQ(veldor_get_value(run.get(), v.kind, v.index, v.field, &value), 0);
    EXPECT_EQ(value, v.expected) << v.kind << " " << v.field;
  }

  const std::string written = textOf(veldor_problem_json_text, run.get());
  EXPECT_EQ(validator.violations(json::parse(written)), std::vector<std::string>{});
  for (const char* expected :
       {R"("thickness_factor": 1, "saturated_unit_weight": 125.5, "own_piezometric_level": true, )"
        R"("piezometric_depth": -2.25})",
        R"("model": "compression_indices", "compression_index": 0.1,)",
        R"("preconsolidation": "preoverburden_pressure", "preconsolidation_pressure": 5e-324,)",
        R"("elastic_modulus": 1e+300, "poisson_ratio": 0.3,)",
        "  \"pile_load_depth_mode\": 1,\n  \"groundwater\": true,\n  \"water_table_depth\": 0.1,\n"
        "  \"water_unit_weight\": 62.4,\n"})
    EXPECT_NE(written.find(expected), std::string::npos) << expected << "\n" << written;
  RunHandle again = newRun();
  ASSERT_EQ(veldor_read_problem_json_text(again.get(), written.data(), written.size()), 0);
  EXPECT_EQ(textOf(veldor_problem_json_text, again.get()), written);
  for (const Value& v : values) {
    double value = 0.0;
    veldor_get_value(again.get(), v.kind, v.index, v.field, &value);
    EXPECT_EQ(value, v.expected) << v.kind << " " << v.field;
  }

  // A second curve that leaves every soil key out has the defaults, and is written without
  // any of them.
  ASSERT_EQ(veldor_add(again.get(), VELDOR_CURVE, nullptr), 0);
  double ratio = 0.0;
  veldor_get_value(again.get(), VELDOR_CURVE, 2, VELDOR_CURVE_OVERCONSOLIDATION_RATIO, &ratio);
  EXPECT_EQ(ratio, 1.0);
  const std::string twoCurves = textOf(veldor_problem_json_text, again.get());
  EXPECT_NE(twoCurves.find("    {\"number\": 0, \"title\": \"\", \"slope_percent\": 0}"),
            std::string::npos)
      << twoCurves;
}

// Nesting far deeper than any problem document is refused, not followed down the stack.
TEST(ProblemDocumentsTest, DeepNestingIsRefusedAsNoProblemDocument) {
  const std::string document = std::string(100000, '[') + std::string(100000, ']');
  RunHandle run = newRun();
  EXPECT_EQ(veldor_read_problem_json_text(run.get(), document.data(), document.size()), 14);
}

// A document that reads but holds values the checks stop on analyses as a built problem
// does, and each stopping value has its pointer in the document.
TEST(ProblemDocumentsTest, ValuesThatStopTheAnalysisHaveTheirPointers) {
  std::string document = documentWith("\"curve\": 1,", "\"curve\": 2,");
  document.replace(document.find("\"pressure\": 20"), 14, "\"pressure\": -20");
  RunHandle run = newRun();
  ASSERT_EQ(veldor_read_problem_json_text(run.get(), document.data(), document.size()), 0);
  EXPECT_EQ(veldor_analyse(run.get()), VELDOR_STATUS_INPUT_OUT_OF_RANGE);
  ASSERT_EQ(veldor_validate(run.get()), 2);
  EXPECT_EQ(textOf(veldor_issue_pointer, run.get(), 1), "/layers/0/curve");
  EXPECT_EQ(textOf(veldor_issue_pointer, run.get(), 2), "/curves/0/pairs/1/pressure");
  EXPECT_EQ(textOf(veldor_issue_pointer, run.get(), 3), "");
  // The input data text's reader would stop on the curve index: the text refuses it.
  EXPECT_EQ(veldor_problem_text(run.get(), nullptr, 0), 0u);
  veldor_error_info refusal{};
  EXPECT_EQ(veldor_write_error(run.get(), &refusal), VELDOR_STATUS_INPUT_OUT_OF_RANGE);
  EXPECT_NE(std::strstr(refusal.message, "(/layers/0/curve)"), nullptr) << refusal.message;
}

// A problem a format cannot hold is refused whole, and no file is written.
TEST(ProblemDocumentsTest, AFormatRefusesAProblemItCannotHoldAndWritesNothing) {
  ScratchDirectory scratch;
  struct Case {
    const char* what;
    void (*change)(veldor_run*);
    bool textHolds;
    bool jsonHolds;
    const char* pointer;
  };
  const Case cases[] = {
      {"31 layers",
       [](veldor_run* run) {
         veldor_add(run, VELDOR_CURVE, nullptr);
         veldor_set_value(run, VELDOR_CURVE, 1, VELDOR_CURVE_SLOPE_PERCENT, 1.0);
         for (int j = 0; j < 31; ++j) veldor_add(run, VELDOR_LAYER, nullptr);
       },
       false, true, "(/layers)"},
      {"a title with a line break",
       [](veldor_run* run) { veldor_set_text(run, VELDOR_PROBLEM, 0, VELDOR_TITLE_2, "A\nB"); },
       false, true, "(/title/1)"},
      {"a shape of 3",
       [](veldor_run* run) {
         veldor_add(run, VELDOR_AREA, nullptr);
         veldor_set_value(run, VELDOR_AREA, 1, VELDOR_AREA_SHAPE, 3);
       },
       false, false, "(/areas/0/shape)"},
      {"a title that is not UTF-8",
       [](veldor_run* run) {
         veldor_set_text(run, VELDOR_PROBLEM, 0, VELDOR_TITLE_1, "\xE9t\xE9");
       },
       true, false, "(/title/0)"},
      // The input text has no record for the soil models and groundwater.
      {"groundwater",
       [](veldor_run* run) { veldor_set_value(run, VELDOR_PROBLEM, 0, VELDOR_GROUNDWATER, 1); },
       false, true, "(/groundwater)"},
      {"a saturated unit weight",
       [](veldor_run* run) {
         veldor_add(run, VELDOR_LAYER, nullptr);
         veldor_add(run, VELDOR_LAYER, nullptr);
         veldor_set_value(run, VELDOR_LAYER, 2, VELDOR_LAYER_SATURATED_UNIT_WEIGHT, 0.5);
       },
       false, true, "(/layers/1/saturated_unit_weight)"},
      {"a piezometric level of its own",
       [](veldor_run* run) {
         veldor_add(run, VELDOR_LAYER, nullptr);
         veldor_set_value(run, VELDOR_LAYER, 1, VELDOR_LAYER_OWN_PIEZOMETRIC_LEVEL, 1);
       },
       false, true, "(/layers/0/own_piezometric_level)"},
      {"a soil model",
       [](veldor_run* run) {
         veldor_add(run, VELDOR_CURVE, nullptr);
         veldor_set_value(run, VELDOR_CURVE, 1, VELDOR_CURVE_MODEL,
                          VELDOR_SOIL_CONSTRAINED_MODULUS);
       },
       false, true, "(/curves/0/model)"},
      // Nor for drawn loads and other stress methods.
      {"a drawn load",
       [](veldor_run* run) {
         veldor_add(run, VELDOR_LOAD, nullptr);
         veldor_set_value(run, VELDOR_LOAD, 1, VELDOR_LOAD_KIND, VELDOR_LOAD_FILL);
       },
       false, true, "(/loads/0/kind)"},
      {"Westergaard's method",
       [](veldor_run* run) {
         veldor_set_value(run, VELDOR_PROBLEM, 0, VELDOR_STRESS_METHOD, VELDOR_METHOD_WESTERGAARD);
       },
       false, true, "(/stress_method)"},
      {"a rigid footing",
       [](veldor_run* run) {
         veldor_add(run, VELDOR_AREA, nullptr);
         veldor_set_value(run, VELDOR_AREA, 1, VELDOR_AREA_RIGID, 1);
       },
       false, true, "(/areas/0/rigid)"},
      // Nor has the document a name for a model or a flag beyond those there are.
      {"a soil model of 7",
       [](veldor_run* run) {
         veldor_add(run, VELDOR_CURVE, nullptr);
         veldor_set_value(run, VELDOR_CURVE, 1, VELDOR_CURVE_MODEL, 7);
       },
       false, false, "(/curves/0/model)"},
      {"groundwater of 2",
       [](veldor_run* run) { veldor_set_value(run, VELDOR_PROBLEM, 0, VELDOR_GROUNDWATER, 2); },
       false, false, "(/groundwater)"},
      {"a rigidity of 2",
       [](veldor_run* run) {
         veldor_add(run, VELDOR_AREA, nullptr);
         veldor_set_value(run, VELDOR_AREA, 1, VELDOR_AREA_RIGID, 2);
       },
       false, false, "(/areas/0/rigid)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunHandle run = newRun();
    veldor_new_problem(run.get(), VELDOR_UNITS_US);
    c.change(run.get());
    for (const bool json : {false, true}) {
      const bool holds = json ? c.jsonHolds : c.textHolds;
      const char* name = json ? "out.json" : "out.dat";
      const std::int32_t status = json ? veldor_write_problem_json(run.get(), name)
                                       : veldor_write_problem_text(run.get(), name);
      EXPECT_EQ(status, holds ? 0 : VELDOR_STATUS_INPUT_OUT_OF_RANGE) << name;
      EXPECT_EQ(std::filesystem::exists(name), holds) << name;
      std::filesystem::remove(name);
      if (holds) continue;
      veldor_error_info refusal{};
      veldor_write_error(run.get(), &refusal);
      EXPECT_NE(std::strstr(refusal.message, c.pointer), nullptr) << refusal.message;
    }
  }
}

// The input text's refusal of a soil model says why, and names the value.
TEST(ProblemDocumentsTest, TheInputTextRefusesASoilModelSayingWhy) {
  RunHandle run = newRun();
  veldor_new_problem(run.get(), VELDOR_UNITS_SI);
  veldor_add(run.get(), VELDOR_CURVE, nullptr);
  veldor_add(run.get(), VELDOR_CURVE, nullptr);
  veldor_set_value(run.get(), VELDOR_CURVE, 2, VELDOR_CURVE_MODEL, VELDOR_SOIL_MODULUS_NUMBER);
  EXPECT_EQ(veldor_problem_text(run.get(), nullptr, 0), 0u);
  veldor_error_info refusal{};
  EXPECT_EQ(veldor_write_error(run.get(), &refusal), VELDOR_STATUS_INPUT_OUT_OF_RANGE);
  EXPECT_NE(std::strstr(refusal.message,
                        "CURVE 2, MODEL 5 (/curves/1/model) IS GIVEN, BUT THE INPUT TEXT CANNOT "
                        "HOLD THE SOIL MODELS AND GROUNDWATER"),
            nullptr)
      << refusal.message;
}

// The document read from a file is the handle's input, which no writer replaces; a missing
// file stops the read as a missing input data file does.
TEST(ProblemDocumentsTest, ReadsAFileThatNoWriterThenReplaces) {
  ScratchDirectory scratch;
  writeFile("footing.json", documentWith("", ""));
  RunHandle run = newRun();
  ASSERT_EQ(veldor_read_problem_json_file(run.get(), "footing.json"), 0);
  EXPECT_EQ(veldor_write_problem_json(run.get(), "footing.json"), VELDOR_STATUS_FILES_NOT_SET_UP);
  EXPECT_EQ(readFile("footing.json"), documentWith("", ""));
  EXPECT_EQ(veldor_write_problem_json(run.get(), "copy.json"), 0);
  EXPECT_EQ(veldor_analyse(run.get()), 0);
  EXPECT_EQ(veldor_read_problem_json_file(run.get(), "missing.json"),
            VELDOR_STATUS_FILES_NOT_SET_UP);
  EXPECT_EQ(veldor_write_problem_json(run.get(), "again.json"), VELDOR_STATUS_OUT_OF_SEQUENCE);
  EXPECT_EQ(veldor_read_problem_json_file(run.get(), nullptr), VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_write_problem_text(nullptr, "x.dat"), VELDOR_STATUS_INVALID_ARGUMENT);
}

}  // namespace
