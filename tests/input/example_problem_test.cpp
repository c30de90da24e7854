#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "input/input_lines.h"
#include "input/problem_reader.h"
#include "input/record_reader.h"
#include "input/soil_profile.h"
#include "model/problem_data.h"
#include "report/read_trace_lines.h"
#include "settlement/soil_profile.h"
#include "support/shown_stop.h"
#include "support/string_output.h"

namespace veldor {
namespace {

// The square footing of the examples folder: one 10 ft layer of 120 lb/ft3 on a five-pair
// curve, one point, one area, no piles.
TEST(ExampleProblem, ReadsAndCutsTheSquareFootingFile) {
  const std::string folder = VELDOR_EXAMPLES_DIR;
  std::ifstream file(folder + "/square_footing.dat", std::ios::binary);
  ASSERT_TRUE(file.is_open());
  InputLines lines(file);
  auto data = std::make_unique<ProblemData>();
  Problem given;
  testing::CapturedRun run;
  RecordReader reader(lines);
  ASSERT_EQ(
      testing::shownStatus(
          readProblemThroughAreas(reader, *data, given, ReadTraceLines(run.console)), *data, run),
      0);
  EXPECT_EQ(data->badShapeAreas.count + data->offBoundaryAreas.count, 0);
  ASSERT_EQ(testing::shownStatus(readPiles(reader, *data, given, ReadTraceLines(run.console)),
                                 *data, run),
            0);
  ASSERT_EQ(testing::shownStatus(buildSoilProfile(*data), *data, run), 0);

  EXPECT_EQ(data->curves[1].pairCount, 5);
  EXPECT_EQ(data->sublayerCount, 20);
  EXPECT_EQ(data->depthPointCount, 41);
  EXPECT_EQ(data->depthPoints[41], 10.0f);
  // 0.03 ksf at the first centre lies below P(1) = 0.05: F0 = F(1) = 0.
  EXPECT_FLOAT_EQ(data->sublayers[1].overburden, 0.03f);
  EXPECT_EQ(data->sublayers[1].initialStrain, 0.0f);
  // 0.03 + 19 x 0.06 = 1.17 ksf, between (0.8 %, 0.5) and (3.0 %, 2.0):
  // 0.008 + 0.022 / log10(4) x log10(1.17 / 0.5) = 0.008 + 0.022 / 0.60206 x 0.36922 = 0.021492.
  EXPECT_NEAR(data->sublayers[20].overburden, 1.17f, 1e-5f);
  EXPECT_NEAR(data->sublayers[20].initialStrain, 0.021492f, 1e-5f);
  EXPECT_TRUE(run.report.lines.empty());
}

// Cut anywhere before its last record, the file ends inside a record the run needs.
TEST(ExampleProblem, EveryShortenedFileStopsAsUnreadable) {
  const std::string folder = VELDOR_EXAMPLES_DIR;
  std::ifstream file(folder + "/square_footing.dat", std::ios::binary);
  const std::string whole{std::istreambuf_iterator<char>(file), {}};
  ASSERT_EQ(whole.substr(whole.size() - 3), "\n1\n");  // the pile load-depth mode ends it
  auto data = std::make_unique<ProblemData>();
  Problem given;
  for (std::size_t length = 0; length < whole.size() - 1; ++length) {
    std::istringstream stream(whole.substr(0, length));
    InputLines lines(stream);
    testing::CapturedRun run;
    RecordReader reader(lines);
    std::int32_t status = testing::shownStatus(
        readProblemThroughAreas(reader, *data, given, ReadTraceLines(run.console)), *data, run);
    if (status == 0)
      status = testing::shownStatus(readPiles(reader, *data, given, ReadTraceLines(run.console)),
                                    *data, run);
    EXPECT_EQ(status, 14) << length;
    EXPECT_EQ(run.report.lines.size(), 5u) << length;
  }
}

// A record short of its last value takes the first value of the next line, and the records
// after it read one line late until one fails on the line it begins on: the message there
// names the record that ran on. Line 15 of the example is the area record, line 5 the layer.
TEST(ExampleProblem, AShortRecordIsNamedWhereTheDataRunOut) {
  const std::string folder = VELDOR_EXAMPLES_DIR;
  std::ifstream file(folder + "/square_footing.dat", std::ios::binary);
  const std::string whole{std::istreambuf_iterator<char>(file), {}};
  struct Case {
    std::string cut;  // the value removed, with the blank before it
    std::string where;
    std::string what;
    std::string note;
  };
  const Case cases[] = {
      {" 10.0 10.0 0.0 2.0 0.0\n",
       " LINE 18, PILE LOAD DEPTH MODE RECORD, FIELD 1 (PILE LOAD DEPTH MODE):",
       " THE INPUT ENDS BEFORE THIS VALUE",
       " NOTE: AREA DATA RECORD 1, WHICH BEGINS ON LINE 15, RAN ON TO LINE 16; IT MAY BE SHORT "
       "OF A VALUE"},
      {" 120.0 1 1.0\n", " LINE 7, CURVE HEADER RECORD 1, FIELD 1 (CURVE NUMBER):",
       " FOUND \"SOFT\", WHICH IS NOT AN INTEGER",
       " NOTE: SOIL LAYER RECORD 1, WHICH BEGINS ON LINE 5, RAN ON TO LINE 6; IT MAY BE SHORT OF "
       "A VALUE"},
  };
  for (const Case& c : cases) {
    std::string text = whole;
    const std::size_t at = text.find(c.cut);
    ASSERT_NE(at, std::string::npos) << c.cut;
    text.replace(at + c.cut.rfind(' '), c.cut.size() - c.cut.rfind(' ') - 1, "");
    std::istringstream stream(text);
    InputLines lines(stream);
    testing::CapturedRun run;
    auto data = std::make_unique<ProblemData>();
    Problem given;
    RecordReader reader(lines);
    std::int32_t status = testing::shownStatus(
        readProblemThroughAreas(reader, *data, given, ReadTraceLines(run.console)), *data, run);
    if (status == 0)
      status = testing::shownStatus(readPiles(reader, *data, given, ReadTraceLines(run.console)),
                                    *data, run);
    EXPECT_EQ(status, 14) << c.where;
    const std::vector<std::string> block{
        "", "************ INPUT DATA ERROR ************", c.where, c.what, c.note, ""};
    EXPECT_EQ(run.message.lines, block);
    EXPECT_EQ(run.report.lines, block);
  }
}

// A record that opens on a blank line takes all its values from later lines without running
// on, and a fault on a record's own later line names that record already: neither has a note.
TEST(ExampleProblem, NoNoteWithoutARecordThatRanOnBeforeTheFault) {
  testing::CapturedRun run;
  const auto blockOf = [&](const std::string& text) {
    std::istringstream stream(text);
    InputLines lines(stream);
    auto data = std::make_unique<ProblemData>();
    Problem given;
    RecordReader reader(lines);
    run.message.lines.clear();
    EXPECT_EQ(
        testing::shownStatus(
            readProblemThroughAreas(reader, *data, given, ReadTraceLines(run.console)), *data, run),
        14)
        << text;
    return run.message.lines;
  };
  EXPECT_EQ(blockOf("T\nT\n1\n1 1 0 0\n\n1 4 120 1 1\nX 2\n").size(), 5u);
  EXPECT_EQ(blockOf("T\nT\n1\n1 1 0 0\n1 4\n120 X 1\n").size(), 5u);
}

}  // namespace
}  // namespace veldor
