#include "stress/progress_lines.h"

#include "report/format/fixed_line.h"

namespace veldor {

void writeProgressLine(TextOutput& messageFile, std::int32_t load, std::int32_t point,
                       std::int32_t areasBefore) {
  const bool isArea = load <= areasBefore;
  messageFile.writeLine(FixedLine()
                            .blanks(5)
                            .text(isArea ? "COMPUTING AREA " : "COMPUTING PILE ")
                            .integer(isArea ? load : load - areasBefore, 3)
                            .text(" AT POINT ")
                            .integer(point, 3));
}

}  // namespace veldor
