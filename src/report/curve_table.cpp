/*
 * Writes Table 3 of the report, the soil compressibility curves, seven to a page. Each page opens
 * with the plain page header and the table title, which gets the first-page suffix only on the
 * page that starts at curve 1. Each curve's block gives its number and title and then one of three
 * things: the model lines of a soil the problem describes by a model, the slope of a curve with
 * fewer than two pairs, or its strain and pressure pairs. A pair whose pressure is exactly 0.0
 * ends the whole table with an error block. curveTableStops finds the same stop without writing,
 * because it skips the same curves through soilModelOf.
 */
#include "report/curve_table.h"

#include <algorithm>
#include <cstddef>

#include "report/described_soil_lines.h"
#include "report/format/fixed_line.h"
#include "report/page_header.h"

namespace veldor {

namespace {

// With 15 curves, the pages start at curves 1, 8 and 15.
constexpr std::int32_t kCurvesPerPage = 7;

void writeSlopeLine(const CompressibilityCurve& curve, TextOutput& report) {
  const float percent = curve.slope * 100.0f;
  // The sign of the slope picks the heading, and the magnitude is printed. A slope of -0.025
  // prints 2.500 after the F(%)-P text, while a slope of zero or more goes under F(%)-LOG P.
  if (percent < 0.0f) {
    report.writeLine(
        FixedLine().blanks(13).text("THE SLOPE OF THE F(%)-P CURVE IS ").real(-percent, 6, 3));
  } else {
    report.writeLine(
        FixedLine().blanks(13).text("THE SLOPE OF THE F(%)-LOG P CURVE IS ").real(percent, 6, 3));
  }
  report.writeLine("");
}

void writeZeroPressureError(TextOutput& report) {
  report.writeLine("");
  report.writeLine("");
  report.writeLine("************ERROR**************");
  report.writeLine("THE VERTICAL PRESSURE SHOULD BE GREATER THAN 0.0");
  report.writeLine("");
  report.writeLine("");
}

// The pairs of a tabulated curve; false when a zero pressure ended them.
bool writePairs(const CompressibilityCurve& curve, const UnitLabels& labels, TextOutput& report) {
  report.writeLine("");
  report.writeLine("");
  report.writeLine(FixedLine().blanks(6).text("     F              P"));
  report.writeLine(FixedLine().blanks(6).text("    (%)          ").text(labels.pressure));
  // The pairs are indexed from 1, and the strain is stored as a fraction, so it is scaled to
  // percent.
  for (std::int32_t k = 1; k <= curve.pairCount; ++k) {
    report.writeLine(FixedLine()
                         .blanks(6)
                         .real(curve.strain[k] * 100.0f, 10, 3)
                         .blanks(4)
                         .real(curve.pressure[k], 10, 3));
    // The check comes after the write, so the pair with zero pressure is still shown and no later
    // pair is.
    if (curve.pressure[k] == 0.0f) return false;
  }
  return true;
}

// The model of the curve's soil when the problem describes it by one, else null.
const CurveInput* soilModelOf(const ProblemData& data, std::int32_t c) {
  if (!data.describedSoil) return nullptr;
  // The described soil's curves are indexed from 0, while curve numbers c start at 1, hence c - 1.
  // A soil of the curve model is treated as having no model, so its curve stays tabulated.
  const CurveInput& soil = data.describedSoil->curves[static_cast<std::size_t>(c - 1)];
  return soil.model == kCurveModel ? nullptr : &soil;
}

// One curve's block; false when a zero pressure stopped the table.
bool writeCurveBlock(const ProblemData& data, std::int32_t c, const UnitLabels& labels,
                     TextOutput& report) {
  const CompressibilityCurve& curve = data.curves[c];
  report.writeLine("");
  report.writeLine(FixedLine().blanks(6).text("SOIL COMPRESSIBILITY NO.").integer(curve.number, 3));
  report.writeLine(FixedLine().blanks(16).text(curve.title.view()));
  report.writeLine("");
  // A model soil writes only its model lines and never stops the table, whatever pairs it holds.
  if (const CurveInput* soil = soilModelOf(data, c)) {
    writeSoilModelLines(*soil, data.unitSystem, report);
    return true;
  }
  // A curve with fewer than two pairs is given by its slope alone, and its pressures are not
  // checked.
  if (curve.pairCount < 2) {
    writeSlopeLine(curve, report);
    return true;
  }
  return writePairs(curve, labels, report);
}

}  // namespace

bool writeCurveTable(const ProblemData& data, TextOutput& report) {
  const UnitLabels& labels = unitLabels(data.unitSystem);
  for (std::int32_t first = 1; first <= data.curveCount; first += kCurvesPerPage) {
    writePageHeader(report, data, PageHeaderForm::kPlain);
    report.writeLine(FixedLine()
                         .blanks(6)
                         .text("TABLE 3 - SOIL COMPRESSIBILITY SOURCE AND DATA")
                         .text(first == 1 ? kFirstPageSuffix : kContinuedPageSuffix));
    report.writeLine("");
    // The last page is clamped to curveCount, so with 15 curves the page starting at 15 holds one
    // curve.
    const std::int32_t last = std::min(first + kCurvesPerPage - 1, data.curveCount);
    for (std::int32_t c = first; c <= last; ++c) {
      if (!writeCurveBlock(data, c, labels, report)) {
        writeZeroPressureError(report);
        // The stop skips every remaining curve and page, and true tells the caller the error block
        // was written.
        return true;
      }
    }
  }
  return false;
}

bool curveTableStops(const ProblemData& data) {
  for (std::int32_t c = 1; c <= data.curveCount; ++c) {
    const CompressibilityCurve& curve = data.curves[c];
    // These are the same skips writeCurveBlock makes, so this check and the written table agree on
    // whether the table stops.
    if (soilModelOf(data, c) != nullptr || curve.pairCount < 2) continue;
    for (std::int32_t k = 1; k <= curve.pairCount; ++k)
      if (curve.pressure[k] == 0.0f) return true;
  }
  return false;
}

}  // namespace veldor
