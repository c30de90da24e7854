#pragma once

// A problem built again through the interface alone, and the comparison of the files of two
// analyses, line by line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "api/api_support.h"

namespace veldor::testing {

inline constexpr int32_t kKinds[] = {VELDOR_LAYER, VELDOR_CURVE, VELDOR_POINT, VELDOR_AREA,
                                     VELDOR_PILE};
inline constexpr int32_t kMostFields = 26;  // a curve has the most fields

// Copies every value of one record of `from` into the same record of `to`, field by field.
inline void copyRecord(const veldor_run* from, veldor_run* to, int32_t kind, int32_t index) {
  for (int32_t field = 1; field <= kMostFields; ++field) {
    double value = 0.0;
    if (veldor_get_value(from, kind, index, field, &value) == 0) {
      ASSERT_EQ(veldor_set_value(to, kind, index, field, value), 0) << kind << " " << field;
      continue;
    }
    const std::string text = textOf(veldor_get_text, from, kind, index, field);
    veldor_set_text(to, kind, index, field, text.c_str());
  }
}

// A new handle holding the problem of `from`, built through the interface alone.
inline RunHandle rebuilt(const veldor_run* from) {
  RunHandle to = newRun();
  double units = 0.0;
  EXPECT_EQ(veldor_get_value(from, VELDOR_PROBLEM, 0, VELDOR_UNIT_SYSTEM, &units), 0);
  EXPECT_EQ(veldor_new_problem(to.get(), static_cast<int32_t>(units)), 0);
  copyRecord(from, to.get(), VELDOR_PROBLEM, 0);
  for (const int32_t field : {VELDOR_TITLE_1, VELDOR_TITLE_2}) {
    const std::string title = textOf(veldor_get_text, from, VELDOR_PROBLEM, 0, field);
    EXPECT_EQ(veldor_set_text(to.get(), VELDOR_PROBLEM, 0, field, title.c_str()), 0);
  }
  for (const int32_t kind : kKinds) {
    for (int32_t i = 1; i <= veldor_count(from, kind); ++i) {
      int32_t index = 0;
      EXPECT_EQ(veldor_add(to.get(), kind, &index), 0);
      EXPECT_EQ(index, i);
      copyRecord(from, to.get(), kind, i);
    }
  }
  for (int32_t c = 1; c <= veldor_count(from, VELDOR_CURVE); ++c) {
    const int32_t pairs = veldor_get_curve_pair_values(from, c, nullptr, nullptr, 0);
    std::vector<double> strain(static_cast<size_t>(pairs)), pressure(strain.size());
    veldor_get_curve_pair_values(from, c, strain.data(), pressure.data(), pairs);
    EXPECT_EQ(veldor_set_curve_pairs(to.get(), c, strain.data(), pressure.data(), pairs), 0);
  }
  return to;
}

struct Files {
  std::string report, plot, messages;
};

// The report's heading at a fixed time, so that two reports made a second apart compare.
inline const veldor_report_options* fixedTime() {
  static veldor_report_options options = [] {
    veldor_report_options o{};
    o.use_time = 1;
    o.time = {2026, 12, 13, 9, 30, 0};
    return o;
  }();
  return &options;
}

inline Files filesOf(const veldor_run* run) {
  return {textOf(veldor_report_text, run, fixedTime()), textOf(veldor_plot_text, run),
          textOf(veldor_messages_text, run)};
}

// The first line where two texts differ, with its number; empty when they are the same. (A
// whole-text comparison of a full-capacity report would have the test framework diff
// megabytes.)
inline std::string firstDifference(const std::string& expected, const std::string& got) {
  if (expected == got) return "";
  std::istringstream a(expected), b(got);
  std::string lineA, lineB;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) return "the texts differ in their line ends";
    if (!moreA || !moreB || lineA != lineB)
      return "line " + std::to_string(line) + ": expected \"" + (moreA ? lineA : "(end)") +
             "\", got \"" + (moreB ? lineB : "(end)") + "\"";
  }
}

inline void expectSameFiles(const veldor_run* expected, const veldor_run* got,
                            const std::string& what) {
  const Files a = filesOf(expected), b = filesOf(got);
  EXPECT_EQ(firstDifference(a.report, b.report), "") << what << " report";
  EXPECT_EQ(firstDifference(a.plot, b.plot), "") << what << " plot";
  EXPECT_EQ(firstDifference(a.messages, b.messages), "") << what << " messages";
}

}  // namespace veldor::testing
