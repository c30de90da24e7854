#include "stress/progress_lines.h"

#include <algorithm>

#include "model/capacities.h"
#include "report/format/fixed_line.h"

namespace veldor {

StressLoads startStressStep(ProblemData& data, TextOutput& messageFile) {
  messageFile.writeLine(FreeRecord().add(data.areaCount).add(data.pileCount));
  // A negative count means none of its kind: it must not take loads of the other kind away.
  // The piles follow the areas in the load table, from index 1 when there are no areas.
  const std::int32_t areasBefore = std::max(data.areaCount, 0);
  data.loadCount = areasBefore + std::max(data.pileCount, 0);
  return {areasBefore, std::clamp(data.loadCount, 0, data.loads.last())};
}

void writeStressStepLines(ProblemData& data, TextOutput& messageFile) {
  const StressLoads loads = startStressStep(data, messageFile);
  const std::int32_t points = data.pointCount;
  messageFile.writeLater([loads, points](TextOutput& lines) {
    for (std::int32_t i = 1; i <= loads.count; ++i)
      for (std::int32_t p = 1; p <= points; ++p) writeProgressLine(lines, i, p, loads.areasBefore);
  });
}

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
