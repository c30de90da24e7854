#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "api/api_support.h"

namespace {

using veldor::testing::newRun;

std::vector<veldor_finding> findingsOf(const veldor_run* run) {
  std::vector<veldor_finding> findings(
      static_cast<std::size_t>(veldor_get_findings(run, nullptr, 0)));
  veldor_get_findings(run, findings.data(), static_cast<std::int32_t>(findings.size()));
  return findings;
}

// The square footing of the example (10 ft of soft clay, one 10 x 10 ft area) with its layer
// and area records replaced.
std::string footing(const std::string& layer, const std::string& area) {
  return "FOOTING\n\n1\n1 1 1 1\n" + layer +
         "\n1 3\nCLAY\n0.0 0.05\n3.0 2.0\n9.0 20.0\n1 0.0 0.0 1\nF1\n" + area + "\n0\n1\n";
}

const std::string kLayer = "1 10.0 120.0 1 1.0";
const std::string kArea = "1 0.0 0.0 10.0 10.0 0.0 2.0 0.0";

TEST(DataChecksTest, FindsValuesThatGiveMeaninglessResultsAsRecords) {
  struct Case {
    std::string layer;
    std::string area;
    const char* item;
    const char* field;
    const char* value;
    const char* messagePart;
  };
  const Case cases[] = {
      {"1 10.0 120.0 1 -1.0", kArea, "layer 1", "THICKNESS FACTOR", "-1", "negative settlement"},
      {"1 10.0 120.0 1 0.0", kArea, "layer 1", "THICKNESS FACTOR", "0", "settles nothing"},
      {"1 10.0 -120.0 1 1.0", kArea, "layer 1", "UNIT WEIGHT", "-120 lb/ft3", "overburden"},
      // A layer from 0 up to -5 ft: no sublayer, so every point settles 0.
      {"1 -5.0 120.0 1 1.0", kArea, "layer 1", "DEPTH TO BOTTOM", "-5 ft", "no 0.5 sublayer"},
      {kLayer, "1 0.0 0.0 0.0 10.0 0.0 2.0 0.0", "area 1 (F1)", "X LENGTH", "0 ft", "no size"},
      {kLayer, "1 0.0 0.0 10.0 -10.0 0.0 2.0 0.0", "area 1 (F1)", "Y LENGTH", "-10 ft", "no size"},
      {kLayer, "2 0.0 0.0 -10.0 -10.0 0.0 2.0 0.0", "area 1 (F1)", "X LENGTH", "-10 ft", "no size"},
  };
  for (const Case& c : cases) {
    const auto run = newRun();
    const std::string text = footing(c.layer, c.area);
    ASSERT_EQ(veldor_read_text(run.get(), text.data(), text.size()), 0) << text;
    const std::vector<veldor_finding> findings = findingsOf(run.get());
    ASSERT_EQ(findings.size(), 1u) << c.layer << " / " << c.area;
    EXPECT_STREQ(findings[0].item, c.item);
    EXPECT_STREQ(findings[0].field, c.field);
    EXPECT_STREQ(findings[0].value, c.value);
    EXPECT_NE(std::strstr(findings[0].message, c.messagePart), nullptr) << findings[0].message;
    // The checks change nothing: the analysis runs as the input says.
    EXPECT_EQ(veldor_analyse(run.get()), 0);
    EXPECT_EQ(findingsOf(run.get()).size(), 1u);
  }
}

TEST(DataChecksTest, SoundDataAndStoppedReadsHaveNoFindings) {
  const auto run = newRun();
  const std::string sound = footing(kLayer, "1 -1e18 0.0 1e18 1e18 0.0 2.0 0.0");
  ASSERT_EQ(veldor_read_text(run.get(), sound.data(), sound.size()), 0);
  EXPECT_EQ(veldor_get_findings(run.get(), nullptr, 0), 0);

  // A thickness factor of -1 that the read never reaches: the depth before it is unreadable.
  const std::string stopped = footing("1 1O.0 120.0 1 -1.0", kArea);
  EXPECT_EQ(veldor_read_text(run.get(), stopped.data(), stopped.size()),
            VELDOR_STATUS_UNREADABLE_INPUT);
  EXPECT_EQ(veldor_get_findings(run.get(), nullptr, 0), 0);
  EXPECT_EQ(veldor_get_findings(nullptr, nullptr, 0), 0);
}

}  // namespace
