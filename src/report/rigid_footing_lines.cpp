#include "report/rigid_footing_lines.h"

#include <algorithm>
#include <string>

#include "model/value_text.h"
#include "report/format/fixed_line.h"

namespace veldor {

namespace {

constexpr std::int32_t kPressuresPerLine = 12;

void writeHeadings(std::int32_t unitSystem, TextOutput& report) {
  const bool si = unitSystem == kSiAbsolute;
  report.writeLine("");
  report.writeLine("");
  report.writeLine(FixedLine().blanks(6).text("RIGID FOOTINGS"));
  report.writeLine("");
  report.writeLine(FixedLine().blanks(6).text(
      "FOOTING  AREA  ID    SETTLEMENT     TILT ALONG     TILT ALONG   LARGEST DEPARTURE  STEPS"));
  report.writeLine(
      FixedLine().blanks(27).text("AT CENTRE              X              Y      FROM ITS PLANE"));
  report.writeLine(
      FixedLine().blanks(30).text(si ? "(MM)" : "(IN)").blanks(39).text(si ? "(MM)" : "(IN)"));
  report.writeLine("");
}

void writePressures(const RigidFooting& footing, const LoadedArea& area, std::int32_t unitSystem,
                    TextOutput& report) {
  const bool circle = area.shape == kCircle;
  const auto rows = static_cast<std::int32_t>(footing.cells.size()) / footing.cellsPerRow;
  double least = footing.cells.front().pressure;
  double largest = least;
  double force = 0.0;
  double cellArea = 0.0;
  for (const ContactCell& cell : footing.cells) {
    least = std::min(least, cell.pressure);
    largest = std::max(largest, cell.pressure);
    force += cell.pressure * cell.area;
    cellArea += cell.area;
  }
  const std::string unit = unitSystem == kSiAbsolute ? "KPA" : "KSF";
  report.writeLine(FixedLine().blanks(8).text(
      "CONTACT PRESSURES (" + unit + ") ON " + valueText(rows) +
      (circle ? " RINGS OF " : " ROWS OF ") + valueText(footing.cellsPerRow) +
      (circle ? " CELLS, FROM THE CENTRE OUT, EACH COUNTER-CLOCKWISE FROM +X"
              : " CELLS, FROM ITS -Y EDGE, EACH FROM ITS -X EDGE")));
  report.writeLine(FixedLine()
                       .blanks(8)
                       .text("LEAST")
                       .real(static_cast<float>(least), 10, 3)
                       .blanks(4)
                       .text("MEAN")
                       .real(static_cast<float>(force / cellArea), 10, 3)
                       .blanks(4)
                       .text("LARGEST")
                       .real(static_cast<float>(largest), 10, 3));
  for (std::int32_t row = 0; row < rows; ++row) {
    for (std::int32_t first = 0; first < footing.cellsPerRow; first += kPressuresPerLine) {
      FixedLine line;
      line.blanks(first == 0 ? 4 : 8);
      if (first == 0) line.integer(row + 1, 4);
      const std::int32_t last = std::min(first + kPressuresPerLine, footing.cellsPerRow);
      for (std::int32_t k = first; k < last; ++k) {
        const ContactCell& cell =
            footing.cells[static_cast<std::size_t>(row * footing.cellsPerRow + k)];
        line.real(static_cast<float>(cell.pressure), 9, 3);
      }
      report.writeLine(line);
    }
  }
  report.writeLine("");
}

}  // namespace

void writeRigidFootingLines(const ProblemData& data, TextOutput& report) {
  if (data.rigidFootings.empty()) return;
  writeHeadings(data.unitSystem, report);
  for (std::size_t f = 0; f < data.rigidFootings.size(); ++f) {
    const RigidFooting& footing = data.rigidFootings[f];
    const LoadedArea& area = data.loads[footing.area];
    report.writeLine(FixedLine()
                         .blanks(6)
                         .integer(static_cast<std::int32_t>(f + 1), 7)
                         .integer(footing.area, 6)
                         .blanks(2)
                         .text(area.id.view())
                         .real(static_cast<float>(footing.settlement), 12, 3)
                         .real(static_cast<float>(footing.tiltX), 15, 6)
                         .real(static_cast<float>(footing.tiltY), 15, 6)
                         .real(static_cast<float>(footing.misfit), 20, 6)
                         .integer(footing.iterations, 7));
    writePressures(footing, area, data.unitSystem, report);
  }
}

}  // namespace veldor
