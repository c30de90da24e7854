#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "api_support.h"
#include "support/scratch_directory.h"

namespace {

using namespace veldor::testing;

std::string exampleText() { return readFile(exampleProblem()); }

// A bad value, an early end, values out of range and the stops of the reader and of the
// analysis come back as data: the status, the line, the record, the field and the text.
TEST(InterfaceTest, ErrorsComeBackAsData) {
  struct Case {
    const char* name;
    std::string input;
    std::int32_t status;
    std::int32_t line;
    const char* record;
    std::int32_t recordNumber;
    std::int32_t field;
    const char* fieldName;
    const char* found;
  };
  std::string letterInDepth = exampleText();
  letterInDepth.replace(letterInDepth.find("1 10.0 120.0"), 6, "1 1O.0");
  std::string endsEarly = exampleText();
  endsEarly.erase(endsEarly.rfind("1\n"));
  std::string unitSystem = exampleText();
  unitSystem.replace(unitSystem.find("\n1\n"), 3, "\n3\n");
  std::string zeroPressure = exampleText();
  zeroPressure.replace(zeroPressure.find("6.5 8.0"), 7, "6.5 0.0");
  std::string beyondRange = exampleText();
  beyondRange.replace(beyondRange.find("0.0 2.0 0.0"), 11, "0.0 3e38 0.0");
  const std::string longCurve = readFile(apiProblem("long_curve.dat"));
  const std::string areaChecks = readFile(apiProblem("area_checks.dat"));
  const Case cases[] = {
      {"a letter in a depth", letterInDepth, 14, 5, "SOIL LAYER RECORD", 1, 2, "DEPTH TO BOTTOM",
       "1O.0"},
      {"no pile mode", endsEarly, 14, 17, "PILE LOAD DEPTH MODE RECORD", 0, 1,
       "PILE LOAD DEPTH MODE", ""},
      {"unit system 3", unitSystem, 15, 3, "UNIT SYSTEM RECORD", 0, 1, "UNIT SYSTEM", "3"},
      {"49 curve points", longCurve, 11, 6, "CURVE HEADER RECORD", 1, 2, "NUMBER OF PAIRS", "49"},
      {"area checks", areaChecks, 12, 0, "AREA DATA RECORD", 2, 1, "SHAPE", "3"},
      {"zero pressure", zeroPressure, 13, 0, "CURVE 1 PAIR RECORD", 4, 2, "PRESSURE P", "0"},
      // 3e38 ksf at the loaded level is a float; four times it, in the Simpson average, is not.
      {"loads beyond a real number", beyondRange, 15, 0,
       "SETTLEMENT POINT 1 (POINT NO. 1), SUBLAYER 1", 0, 0, "", "Infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunHandle run = newRun();
    std::int32_t status = veldor_read_text(run.get(), c.input.data(), c.input.size());
    if (status == 0) status = veldor_analyse(run.get());
    EXPECT_EQ(status, c.status);
    veldor_error_info error;
    EXPECT_EQ(veldor_error(run.get(), &error), c.status);
    EXPECT_EQ(error.status, c.status);
    EXPECT_EQ(error.line, c.line);
    EXPECT_STREQ(error.record_name, c.record);
    EXPECT_EQ(error.record_number, c.recordNumber);
    EXPECT_EQ(error.field_number, c.field);
    EXPECT_STREQ(error.field_name, c.fieldName);
    EXPECT_STREQ(error.found, c.found);
    // The message is the block of the message file, or for the stops that write none a
    // line that names the place and the value.
    const std::string messages = textOf(veldor_messages_text, run.get());
    if (!messages.empty()) {
      EXPECT_NE(messages.find(error.message), std::string::npos);
    } else if (c.status == 11) {
      EXPECT_NE(std::string(error.message).find("49"), std::string::npos);
    }
    veldor_summary summary;
    veldor_get_summary(run.get(), &summary);
    EXPECT_EQ(summary.stage, VELDOR_STAGE_STOPPED);
  }
}

// The trace callback receives what the exported routine writes to the console while it reads.
// The note on a record that ran on is part of the message; the place stays the fault's own.
TEST(InterfaceTest, TheMessageNamesARecordThatRanOn) {
  std::string shortLayer = exampleText();
  shortLayer.replace(shortLayer.find("1 10.0 120.0 1 1.0"), 18, "1 10.0 120.0 1");
  RunHandle run = newRun();
  EXPECT_EQ(veldor_read_text(run.get(), shortLayer.data(), shortLayer.size()), 14);
  veldor_error_info error;
  veldor_error(run.get(), &error);
  EXPECT_EQ(error.line, 7);
  EXPECT_STREQ(error.record_name, "CURVE HEADER RECORD");
  EXPECT_STREQ(error.found, "SOFT");
  EXPECT_STREQ(error.message,
               "************ INPUT DATA ERROR ************\n"
               " LINE 7, CURVE HEADER RECORD 1, FIELD 1 (CURVE NUMBER):\n"
               " FOUND \"SOFT\", WHICH IS NOT AN INTEGER\n"
               " NOTE: SOIL LAYER RECORD 1, WHICH BEGINS ON LINE 5, RAN ON TO LINE 6; IT MAY BE "
               "SHORT OF A VALUE");
}

// A NUL ends a title as it ends a C string: the report holds no NUL, and its length is that
// of the C string a caller receives.
TEST(InterfaceTest, ATitleEndsAtANul) {
  std::string input = exampleText();
  input.replace(0, input.find('\n'), std::string("EXAMPLE\0 AFTER THE NUL", 22));
  RunHandle run = newRun();
  ASSERT_EQ(veldor_read_text(run.get(), input.data(), input.size()), 0);
  ASSERT_EQ(veldor_analyse(run.get()), 0);
  const std::string report = textOf(veldor_report_text, run.get(), nullptr);
  EXPECT_EQ(report.find('\0'), std::string::npos);
  EXPECT_NE(report.find("      EXAMPLE" + std::string(61, ' ') + "\n"), std::string::npos);
  EXPECT_EQ(report.find("AFTER THE NUL"), std::string::npos);
}

TEST(InterfaceTest, TheTraceCallbackReceivesTheTrace) {
  RunHandle run = newRun();
  std::vector<std::string> trace;
  veldor_set_trace(
      run.get(),
      [](void* user, const char* line) {
        static_cast<std::vector<std::string>*>(user)->push_back(line);
      },
      &trace);
  ASSERT_EQ(veldor_read_file(run.get(), exampleProblem().string().c_str()), 0);
  const std::string title = "SOFT CLAY - STRAIN AGAINST LOG PRESSURE, OEDOMETER TEST";
  EXPECT_EQ(trace, (std::vector<std::string>{"0 10", "1 120 1 1",
                                             title + std::string(60 - title.size(), ' '), "1 0 0 1",
                                             "F1   1 0 0 10 10 0 2 0", "0 1 1"}));
  // Without a callback the trace goes nowhere; an analysis adds nothing to it.
  ASSERT_EQ(veldor_analyse(run.get()), 0);
  EXPECT_EQ(trace.size(), 6u);
}

// The progress callback hears the load-and-point pairs done, a settlement point at a time, and
// can cancel the analysis.
TEST(InterfaceTest, ProgressCountsThePairsAndCanCancel) {
  struct Progress {
    std::vector<std::pair<int, int>> calls;
    bool cancel = false;
  } progress;
  const auto hear = [](void* user, int32_t done, int32_t total) -> int32_t {
    auto* heard = static_cast<Progress*>(user);
    heard->calls.emplace_back(done, total);
    return heard->cancel ? 1 : 0;
  };
  RunHandle run = newRun();
  veldor_set_progress(run.get(), hear, &progress);
  // 8 points beneath 2 areas and 1 pile.
  ASSERT_EQ(readAndAnalyse(run.get(), apiProblem("si_eight_points.dat")), 0);
  ASSERT_EQ(progress.calls.size(), 8u);
  for (std::size_t p = 0; p < progress.calls.size(); ++p) {
    EXPECT_EQ(progress.calls[p], std::make_pair(3 * static_cast<int>(p + 1), 24));
  }

  progress = Progress{{}, true};
  EXPECT_EQ(readAndAnalyse(run.get(), apiProblem("si_eight_points.dat")), VELDOR_STATUS_CANCELLED);
  EXPECT_EQ(progress.calls.size(), 1u);
  veldor_summary summary;
  veldor_get_summary(run.get(), &summary);
  EXPECT_EQ(summary.stage, VELDOR_STAGE_STOPPED);
  EXPECT_EQ(veldor_error(run.get(), nullptr), VELDOR_STATUS_CANCELLED);
  EXPECT_EQ(veldor_get_warnings(run.get(), nullptr, 0), 0);
}

// Calls out of order or without their arguments are refused with a status, never a crash.
TEST(InterfaceTest, CallsOutOfSequenceAreRefused) {
  ScratchDirectory scratch;
  RunHandle run = newRun();
  EXPECT_EQ(veldor_analyse(run.get()), VELDOR_STATUS_OUT_OF_SEQUENCE);
  EXPECT_EQ(veldor_write_json(run.get(), "r.json"), VELDOR_STATUS_OUT_OF_SEQUENCE);
  EXPECT_EQ(veldor_read_file(run.get(), "missing.dat"), VELDOR_STATUS_FILES_NOT_SET_UP);
  EXPECT_EQ(veldor_analyse(run.get()), VELDOR_STATUS_OUT_OF_SEQUENCE);
  ASSERT_EQ(readAndAnalyse(run.get(), exampleProblem()), 0);
  EXPECT_EQ(veldor_analyse(run.get()), VELDOR_STATUS_OUT_OF_SEQUENCE);
  EXPECT_EQ(veldor_read_file(nullptr, "x"), VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_read_file(run.get(), nullptr), VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_analyse(nullptr), VELDOR_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(veldor_get_points(nullptr, nullptr, 0), 0);
  EXPECT_EQ(veldor_get_point_profile(run.get(), 2, nullptr, 0), 0);
  EXPECT_EQ(veldor_get_point_profile(run.get(), 1, nullptr, 0), 20);
  EXPECT_STREQ(veldor_status_text(VELDOR_STATUS_CANCELLED), "the host cancelled the analysis");
  EXPECT_STREQ(veldor_version(), VELDOR_PROJECT_VERSION);
}

// A callback that calls back into its own handle is refused instead of deadlocking.
TEST(InterfaceTest, ACallbackCannotReenterItsHandle) {
  RunHandle run = newRun();
  struct Reentry {
    veldor_run* run;
    std::int32_t status = -1;
  } reentry{run.get()};
  veldor_set_trace(
      run.get(),
      [](void* user, const char*) {
        auto* r = static_cast<Reentry*>(user);
        veldor_summary summary;
        r->status = veldor_get_summary(r->run, &summary);
      },
      &reentry);
  ASSERT_EQ(veldor_read_file(run.get(), exampleProblem().string().c_str()), 0);
  EXPECT_EQ(reentry.status, VELDOR_STATUS_OUT_OF_SEQUENCE);
}

// A name that cannot be written gives 10 and leaves nothing under its name or beside it;
// a name that can replaces what it held.
TEST(InterfaceTest, FilesAreWrittenWholeOrNotAtAll) {
  ScratchDirectory scratch;
  RunHandle run = newRun();
  ASSERT_EQ(readAndAnalyse(run.get(), exampleProblem()), 0);
  EXPECT_EQ(veldor_write_json(run.get(), "missing/r.json"), VELDOR_STATUS_FILES_NOT_SET_UP);
  EXPECT_EQ(veldor_write_csv(run.get(), "missing"), VELDOR_STATUS_FILES_NOT_SET_UP);
  std::filesystem::create_directory("r.json");
  EXPECT_EQ(veldor_write_json(run.get(), "r.json"), VELDOR_STATUS_FILES_NOT_SET_UP);
  EXPECT_TRUE(std::filesystem::is_directory("r.json"));
  writeFile("old.json", std::string(100000, 'x'));
  ASSERT_EQ(veldor_write_json(run.get(), "old.json"), VELDOR_STATUS_COMPLETED);
  EXPECT_EQ(readFile("old.json"), textOf(veldor_json_text, run.get()));
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++entries;
  EXPECT_EQ(entries, 2);  // r.json and old.json: no temporary file left
}

// The problem as read, through the interface: the example's layer, curve, area and profile.
TEST(InterfaceTest, TheProblemAsReadIsReadable) {
  RunHandle run = newRun();
  ASSERT_EQ(veldor_read_file(run.get(), exampleProblem().string().c_str()), 0);
  veldor_summary summary;
  ASSERT_EQ(veldor_get_summary(run.get(), &summary), 0);
  EXPECT_EQ(summary.stage, VELDOR_STAGE_READ);
  EXPECT_EQ(summary.sublayers, 20);
  EXPECT_EQ(summary.depth_points, 41);
  EXPECT_EQ(std::strlen(summary.title1), 68u);
  veldor_layer layer;
  ASSERT_EQ(veldor_get_layers(run.get(), &layer, 1), 1);
  EXPECT_EQ(layer.depth_to_bottom, 10.0f);
  veldor_curve curve;
  ASSERT_EQ(veldor_get_curves(run.get(), &curve, 1), 1);
  EXPECT_EQ(curve.kind, VELDOR_CURVE_TABULATED);
  veldor_pair pairs[5];
  ASSERT_EQ(veldor_get_curve_pairs(run.get(), 1, pairs, 5), 5);
  EXPECT_EQ(pairs[2].strain, 3.0f * 0.01f);
  EXPECT_EQ(pairs[2].pressure, 2.0f);
  veldor_load area;
  ASSERT_EQ(veldor_get_areas(run.get(), &area, 1), 1);
  EXPECT_STREQ(area.id, "F1  ");
  EXPECT_EQ(veldor_get_piles(run.get(), nullptr, 0), 0);
  veldor_sublayer sublayers[20];
  ASSERT_EQ(veldor_get_sublayers(run.get(), sublayers, 20), 20);
  // Each half sublayer of 120 lb/ft3 weighs 0.015 ksf: P0 = 0.03 (2s - 1).
  EXPECT_NEAR(sublayers[19].overburden, 1.17f, 1e-6);
  EXPECT_EQ(sublayers[19].centre_depth, 9.75f);
  EXPECT_EQ(sublayers[19].layer, 1);
  veldor_units units;
  veldor_get_units(run.get(), &units);
  EXPECT_STREQ(units.settlement, "in");

  RunHandle si = newRun();
  ASSERT_EQ(veldor_read_file(si.get(), apiProblem("si_eight_points.dat").string().c_str()), 0);
  veldor_load pile;
  ASSERT_EQ(veldor_get_piles(si.get(), &pile, 1), 1);
  EXPECT_EQ(pile.shape, VELDOR_SHAPE_PILE);
  EXPECT_EQ(pile.load, 300.0f);
  veldor_sublayer deepest[13];
  ASSERT_EQ(veldor_get_sublayers(si.get(), deepest, 13), 13);
  EXPECT_EQ(deepest[3].layer, 1);
  EXPECT_EQ(deepest[4].layer, 2);
  EXPECT_EQ(deepest[12].layer, 3);
}

}  // namespace
