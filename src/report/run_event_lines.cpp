#include "report/run_event_lines.h"

#include "report/format/fixed_line.h"

namespace veldor {

namespace {

void writeRangeLines(const RunWarning& warning, TextOutput& output) {
  output.writeLine(FixedLine().text(" THE CALCULATED STRESS ").real(warning.finalPressure, 10, 4));
  output.writeLine(FixedLine()
                       .text(warning.kind == WarningKind::kAboveRange
                                 ? " IS HIGHER THAN THE LARGEST PRESSURE"
                                 : " IS SMALLER THAN THE SMALLEST PRESSURE")
                       .real(warning.limit, 10, 4));
  output.writeLine(
      FixedLine().text(" ON THE SOIL COMPRESSIBILITY CURVE NUMBER").integer(warning.curveIndex, 5));
  output.writeLine(" ADD NEW PRESSURE DATA.");
}

void writeSoilLines(const RunWarning& warning, TextOutput& output) {
  const bool preconsolidation = warning.kind == WarningKind::kPreconsolidationBelowOverburden;
  output.writeLine(FixedLine().text(" THE EFFECTIVE STRESS ").real(warning.finalPressure, 10, 4));
  if (preconsolidation) {
    output.writeLine(FixedLine()
                         .text(" IS ABOVE THE PRECONSOLIDATION PRESSURE GIVEN")
                         .real(warning.limit, 10, 4));
  } else {
    output.writeLine(" IS NOT ABOVE 0.0");
  }
  output.writeLine(FixedLine()
                       .text(" AT SUBLAYER")
                       .integer(warning.sublayer, 5)
                       .text(" BENEATH SETTLEMENT POINT")
                       .integer(warning.point, 5)
                       .text(", SOIL COMPRESSIBILITY CURVE NUMBER")
                       .integer(warning.curveIndex, 5));
  output.writeLine(preconsolidation ? " THE SOIL IS TAKEN AS NORMALLY CONSOLIDATED."
                                    : " CHECK THE WATER TABLE AND THE PIEZOMETRIC LEVELS.");
}

}  // namespace

void writeRunWarning(const RunWarning& warning, TextOutput& output) {
  output.writeLine("");
  output.writeLine("");
  output.writeLine("*********** WARNING *************");
  if (warning.kind == WarningKind::kBelowRange || warning.kind == WarningKind::kAboveRange)
    writeRangeLines(warning, output);
  else
    writeSoilLines(warning, output);
  output.writeLine("");
}

void RunEventLines::warning(const RunWarning& warning) {
  writeRunWarning(warning, outputs_.report);
  writeRunWarning(warning, outputs_.message);
  if (outputs_.observer != nullptr) outputs_.observer->warning(warning);
}

bool RunEventLines::stressProgress(std::int32_t done, std::int32_t total) {
  return outputs_.observer == nullptr || outputs_.observer->stressProgress(done, total);
}

}  // namespace veldor
