#include "report/stop_message.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/string_output.h"
#include "veldor/veldor_api.h"

namespace veldor {
namespace {

RunStop readerStop() {
  RunStop stop;
  stop.status = VELDOR_STATUS_UNREADABLE_INPUT;
  stop.kind = StopKind::kDataError;
  stop.line = 12;
  stop.record = "SOIL LAYER RECORD";
  stop.recordNumber = 3;
  stop.field = 2;
  stop.fieldName = "DEPTH TO BOTTOM";
  stop.found = "1O.5";
  stop.quoted = true;
  stop.foundLength = 4;
  stop.what = "WHICH IS NOT A REAL NUMBER";
  return stop;
}

// The block's lines, written alike to the report, the message file and the console; the
// host's message is the same lines without the empty ones around them. The expected lines
// are the block as the input format's documentation shows it.
TEST(StopMessage, ShowsADataErrorAsOneBlockEverywhere) {
  auto data = std::make_unique<ProblemData>();
  testing::CapturedRun run;
  writeStop(readerStop(), *data, run.outputs);
  const std::vector<std::string> block{"", "************ INPUT DATA ERROR ************",
                                       " LINE 12, SOIL LAYER RECORD 3, FIELD 2 (DEPTH TO BOTTOM):",
                                       " FOUND \"1O.5\", WHICH IS NOT A REAL NUMBER", ""};
  EXPECT_EQ(run.report.lines, block);
  EXPECT_EQ(run.message.lines, block);
  EXPECT_EQ(run.console.lines, block);
  EXPECT_EQ(stopMessage(readerStop(), *data),
            "************ INPUT DATA ERROR ************\n"
            " LINE 12, SOIL LAYER RECORD 3, FIELD 2 (DEPTH TO BOTTOM):\n"
            " FOUND \"1O.5\", WHICH IS NOT A REAL NUMBER");
}

// Each kind of stop by its place, its value line or message, and the value a host is given.
TEST(StopMessage, NamesEachKindOfStopByItsOwnPlace) {
  auto data = std::make_unique<ProblemData>();
  struct Case {
    const char* name;
    RunStop stop;
    std::string message;
    std::string found;
  };
  RunStop empty = readerStop();  // a field of nothing but a quote's worth: "" is still a value
  empty.found.clear();
  empty.foundLength = 0;
  RunStop longValue = readerStop();  // 50 characters, of which the stop keeps 40
  longValue.found = std::string(40, '7');
  longValue.foundLength = 50;
  RunStop model;
  model.status = VELDOR_STATUS_INPUT_OUT_OF_RANGE;
  model.kind = StopKind::kModelValue;
  model.record = "LAYER";
  model.recordNumber = 2;
  model.fieldName = "curve";
  model.found = "7";
  model.what = "which names no curve";
  RunStop offInput;
  offInput.status = VELDOR_STATUS_INPUT_OUT_OF_RANGE;
  offInput.kind = StopKind::kDataError;
  offInput.record = "SETTLEMENT POINT 1 (POINT NO. 5), SUBLAYER 3";
  offInput.what = "THE F-LOG P SLOPE OF CURVE 2 NEEDS PRESSURES ABOVE 0.0";
  RunStop longCurve;
  longCurve.status = VELDOR_STATUS_TOO_MANY_CURVE_POINTS;
  longCurve.kind = StopKind::kLongCurve;
  longCurve.line = 6;
  longCurve.record = "CURVE HEADER RECORD";
  longCurve.recordNumber = 1;
  longCurve.field = 2;
  longCurve.fieldName = "NUMBER OF PAIRS";
  longCurve.found = "49";
  longCurve.what = "WHICH IS ABOVE THE CAPACITY OF 48 POINTS";
  RunStop cancelled;
  cancelled.status = VELDOR_STATUS_CANCELLED;
  const std::string header = "************ INPUT DATA ERROR ************\n";
  const Case cases[] = {
      {"empty quoted value", empty,
       header + " LINE 12, SOIL LAYER RECORD 3, FIELD 2 (DEPTH TO BOTTOM):\n"
                " FOUND \"\", WHICH IS NOT A REAL NUMBER",
       ""},
      {"long value", longValue,
       header + " LINE 12, SOIL LAYER RECORD 3, FIELD 2 (DEPTH TO BOTTOM):\n FOUND \"" +
           std::string(40, '7') + "...\" (50 CHARACTERS), WHICH IS NOT A REAL NUMBER",
       std::string(40, '7') + "..."},
      {"model value, in capitals", model,
       header + " LAYER 2, CURVE:\n FOUND 7, WHICH NAMES NO CURVE", "7"},
      {"place off the input", offInput,
       header + " SETTLEMENT POINT 1 (POINT NO. 5), SUBLAYER 3:\n"
                " THE F-LOG P SLOPE OF CURVE 2 NEEDS PRESSURES ABOVE 0.0",
       ""},
      {"long curve, unwritten", longCurve,
       "CURVE HEADER RECORD 1, FIELD 2 (NUMBER OF PAIRS): FOUND 49, WHICH IS ABOVE THE CAPACITY "
       "OF 48 POINTS",
       "49"},
      {"cancelled", cancelled, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stopMessage(c.stop, *data), c.message) << c.name;
    EXPECT_EQ(shownFound(c.stop), c.found) << c.name;
  }
  // The stops the classic files leave unsaid write nothing.
  for (const RunStop& unsaid : {longCurve, cancelled}) {
    testing::CapturedRun run;
    writeStop(unsaid, *data, run.outputs);
    EXPECT_TRUE(run.report.lines.empty());
    EXPECT_TRUE(run.message.lines.empty());
    EXPECT_TRUE(run.console.lines.empty());
  }
}

}  // namespace
}  // namespace veldor
