#include "report/stress_step_lines.h"

#include "report/format/fixed_line.h"

namespace veldor {

void writeStressStepLines(const ProblemData& data, const StressLoads& loads,
                          TextOutput& messageFile) {
  messageFile.writeLine(FreeRecord().add(data.areaCount).add(data.pileCount));
  for (std::int32_t i = 1; i <= loads.count; ++i) {
    const bool isArea = i <= loads.areasBefore;
    for (std::int32_t p = 1; p <= data.pointCount; ++p)
      messageFile.writeLine(FixedLine()
                                .blanks(5)
                                .text(isArea ? "COMPUTING AREA " : "COMPUTING PILE ")
                                .integer(isArea ? i : i - loads.areasBefore, 3)
                                .text(" AT POINT ")
                                .integer(p, 3));
  }
}

}  // namespace veldor
