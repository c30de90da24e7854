#include "report/run_event_lines.h"

#include "report/format/fixed_line.h"

namespace veldor {

void writeRangeWarning(const RangeWarning& warning, TextOutput& output) {
  output.writeLine("");
  output.writeLine("");
  output.writeLine("*********** WARNING *************");
  output.writeLine(FixedLine().text(" THE CALCULATED STRESS ").real(warning.finalPressure, 10, 4));
  output.writeLine(FixedLine()
                       .text(warning.above ? " IS HIGHER THAN THE LARGEST PRESSURE"
                                           : " IS SMALLER THAN THE SMALLEST PRESSURE")
                       .real(warning.limit, 10, 4));
  output.writeLine(
      FixedLine().text(" ON THE SOIL COMPRESSIBILITY CURVE NUMBER").integer(warning.curveIndex, 5));
  output.writeLine(" ADD NEW PRESSURE DATA.");
  output.writeLine("");
}

void RunEventLines::rangeWarning(const RangeWarning& warning) {
  writeRangeWarning(warning, outputs_.report);
  writeRangeWarning(warning, outputs_.message);
  if (outputs_.observer != nullptr) outputs_.observer->rangeWarning(warning);
}

bool RunEventLines::stressProgress(std::int32_t done, std::int32_t total) {
  return outputs_.observer == nullptr || outputs_.observer->stressProgress(done, total);
}

}  // namespace veldor
