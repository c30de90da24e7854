/*
 * Lists the loaded areas that failed the data checks: those whose shape is wrong, and those that
 * are not at a boundary layer. Each list becomes its own block, written only when the list has
 * entries. writeDataCheckMessages writes the same blocks to the report and then to the message
 * output, and only after that writes a line "1" to the report alone.
 */
#include <string>
#include <string_view>

#include "report/format/fixed_line.h"
#include "report/input_tables.h"

namespace veldor {

namespace {

constexpr std::string_view kBadShapeMessage = "THE SHAPE IS INCORRECT FOR THESE LOADED AREAS:";
constexpr std::string_view kOffBoundaryMessage =
    "THE FOLLOWING LOADED AREAS ARE NOT LOCATED AT A BOUNDARY LAYER:";

// Every listed area's identifier, in input order, on one line.
std::string listedAreaIds(const ProblemData& data, const AreaList& list) {
  FixedLine line;
  line.blanks(10);
  // The list's index entries, from 1 to count, point into data.loads. Every identifier is followed
  // by two blanks, so the line ends with two of them.
  for (std::int32_t i = 1; i <= list.count; ++i)
    line.text(data.loads[list.index[i]].id.view()).blanks(2);
  return line.str();
}

void writeBlock(TextOutput& output, std::string_view message, std::string_view ids) {
  // Four empty lines set each block apart from what precedes it.
  for (int i = 0; i < 4; ++i) output.writeLine("");
  output.writeLine(FixedLine().blanks(12).text(message));
  output.writeLine("");
  output.writeLine(ids);
}

void writeListBlock(const ProblemData& data, TextOutput& output, const AreaList& list,
                    std::string_view message) {
  if (list.count > 0) writeBlock(output, message, listedAreaIds(data, list));
}

}  // namespace

void writeAreaCheckBlocks(const ProblemData& data, TextOutput& output) {
  writeListBlock(data, output, data.badShapeAreas, kBadShapeMessage);
  writeListBlock(data, output, data.offBoundaryAreas, kOffBoundaryMessage);
}

void writeDataCheckMessages(const ProblemData& data, const RunOutputs& outputs) {
  writeAreaCheckBlocks(data, outputs.report);
  writeAreaCheckBlocks(data, outputs.message);
  outputs.report.writeLine("1");
}

}  // namespace veldor
