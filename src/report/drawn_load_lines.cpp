/*
 * Writes the drawn-loads section of the report and the line that names the stress method. For each
 * load there is a numbered row with its identifier, kind, depth and the pressure on its plane.
 * Below that come a line of the values it was given, then its vertices three to a line, then an
 * empty line. The pressure is computed by drawnLoadPressure against the described soil, so the
 * section needs both loads and a described soil. The columns of each row match the widths of the
 * heading line above them.
 */
#include "report/drawn_load_lines.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "model/value_text.h"
#include "report/format/fixed_line.h"
#include "settlement/drawn_load_pressure.h"

namespace veldor {

namespace {

struct LoadUnits {
  std::string_view length;
  std::string_view pressure;
  std::string_view unitWeight;
  std::string_view force;
};

LoadUnits loadUnits(std::int32_t unitSystem) {
  // The kSiAbsolute system gets metric labels, and every other value gets US labels, including
  // KIPS for force.
  if (unitSystem == kSiAbsolute) return {"M", "KPA", "KN/M**3", "KN"};
  return {"FT", "KSF", "LB/FT**3", "KIPS"};
}

// Each vertex takes two fields of 10 columns, so seven vertices print on lines of 3, 3 and 1.
constexpr int kVerticesPerLine = 3;

std::string_view kindName(std::int32_t kind) {
  switch (kind) {
    case kPolygonLoad:
      return "POLYGON";
    case kFillLoad:
      return "FILL";
    case kExcavationLoad:
      return "EXCAVATION";
    case kStripLoad:
      return "STRIP";
    case kEmbankmentLoad:
      return "EMBANKMENT";
    case kPointLoad:
      return "POINT";
    case kLineLoad:
      return "LINE";
    // An unknown kind gets an empty name, which padded turns into ten blanks.
    default:
      return "";
  }
}

std::string withUnit(double value, std::string_view unit) {
  return valueText(value) + " " + std::string(unit);
}

std::string padded(std::string_view text, std::size_t width) {
  // The text is cut to the width and then filled with blanks, so "POLYGON" at width 10 becomes
  // "POLYGON" followed by three blanks.
  std::string line(text.substr(0, width));
  line.resize(width, ' ');
  return line;
}

std::string rightAligned(std::string_view text, std::size_t width) {
  // The min keeps width minus size from wrapping when the text is longer than the width. Such text
  // is then written whole, not cut.
  return std::string(width - std::min(width, text.size()), ' ') + std::string(text);
}

// What the load was given, in words: the values its pressure comes from.
std::string givenValues(const DrawnLoad& load, const LoadUnits& units) {
  // The weight text is built for every kind, but only fill and embankment use it.
  const std::string weight = "UNIT WEIGHT " + withUnit(load.unitWeight, units.unitWeight) +
                             " X HEIGHT " + withUnit(load.height, units.length);
  switch (load.kind) {
    case kFillLoad:
      return weight;
    case kExcavationLoad:
      return "THE SOIL ABOVE ITS DEPTH REMOVED";
    case kStripLoad:
      return "WIDTH " + withUnit(load.width, units.length) + ", PRESSURE " +
             withUnit(load.pressure, units.pressure) + " ON ITS LEFT EDGE, RISING BY " +
             withUnit(load.pressureRise, units.pressure) + " TO ITS RIGHT EDGE";
    case kEmbankmentLoad:
      return weight + ", CREST WIDTH " + withUnit(load.width, units.length) + ", SIDE SLOPE " +
             valueText(load.sideSlope) + " (H:V)" +
             (load.finite == 1 ? ", FINITE: SLOPED AT ITS ENDS" : "");
    case kPointLoad:
      return "FORCE " + withUnit(load.force, units.force);
    case kLineLoad:
      return "FORCE " + withUnit(load.force, units.force) + " PER " + std::string(units.length);
    default:
      // Polygons and unknown kinds are described by a plain pressure.
      return "PRESSURE " + withUnit(load.pressure, units.pressure);
  }
}

void writeHeadings(const LoadUnits& units, TextOutput& report) {
  report.writeLine("");
  report.writeLine("");
  report.writeLine(FixedLine().blanks(6).text("DRAWN LOADS"));
  report.writeLine("");
  report.writeLine(FixedLine()
                       .blanks(6)
                       .text("LOAD")
                       .blanks(2)
                       .text(padded("ID", kLoadIdLength))
                       .blanks(2)
                       .text(padded("KIND", 10))
                       .text(rightAligned("DEPTH", 8))
                       .text(rightAligned("PRESSURE ON", 12)));
  report.writeLine(
      FixedLine().blanks(7).text("NO.").blanks(38).text(rightAligned("ITS PLANE", 12)));
  report.writeLine(FixedLine()
                       .blanks(40)
                       .text(rightAligned(units.length, 8))
                       .text(rightAligned(units.pressure, 12)));
  report.writeLine("");
}

// A strip's or an embankment's two vertices lie on its centreline; the others' outline it.
void writeVertices(const DrawnLoad& load, const LoadUnits& units, TextOutput& report) {
  const char* what = "VERTICES";
  // The labels are chosen in order: VERTICES by default; CENTRELINE THROUGH for a strip or
  // embankment; CREST FROM AND TO for an embankment whose finite flag is 1; AT for a point; and
  // FROM AND TO for a line.
  if (load.kind == kStripLoad || load.kind == kEmbankmentLoad)
    what = load.finite == 1 && load.kind == kEmbankmentLoad ? "CREST FROM AND TO"
                                                            : "CENTRELINE THROUGH";
  if (load.kind == kPointLoad) what = "AT";
  if (load.kind == kLineLoad) what = "FROM AND TO";
  report.writeLine(FixedLine().blanks(13).text(std::string(what) + " (X AND Y IN " +
                                               std::string(units.length) + "):"));
  for (std::size_t first = 0; first < load.vertices.size(); first += kVerticesPerLine) {
    FixedLine line;
    line.blanks(13);
    for (std::size_t k = first; k < std::min(first + kVerticesPerLine, load.vertices.size()); ++k) {
      // Coordinates are narrowed to float and printed with two decimals in fields of 10.
      line.real(static_cast<float>(load.vertices[k].x), 10, 2)
          .real(static_cast<float>(load.vertices[k].y), 10, 2);
    }
    report.writeLine(line);
  }
}

}  // namespace

void writeDrawnLoadLines(const ProblemData& data, TextOutput& report) {
  // The row's pressure needs the described soil, so without it the whole section, headings
  // included, is left out.
  if (data.drawnLoads.empty() || !data.describedSoil) return;
  const LoadUnits units = loadUnits(data.unitSystem);
  writeHeadings(units, report);
  for (std::size_t k = 0; k < data.drawnLoads.size(); ++k) {
    const DrawnLoad& load = data.drawnLoads[k];
    // Loads are numbered from 1 in their stored order. The depth and pressure are narrowed to
    // float, with two and three decimals respectively.
    report.writeLine(
        FixedLine()
            .blanks(6)
            .integer(static_cast<std::int32_t>(k + 1), 4)
            .blanks(2)
            .text(padded(load.id, kLoadIdLength))
            .blanks(2)
            .text(padded(kindName(load.kind), 10))
            .real(static_cast<float>(load.depth), 8, 2)
            .real(static_cast<float>(drawnLoadPressure(load, *data.describedSoil)), 12, 3));
    report.writeLine(FixedLine().blanks(13).text(givenValues(load, units)));
    writeVertices(load, units, report);
    report.writeLine("");
  }
}

void writeStressMethodLine(const ProblemData& data, TextOutput& report) {
  // Boussinesq, the default spreading, adds nothing. Westergaard's solution names its Poisson's
  // ratio, and every other method is reported as the 2:1 spread.
  if (data.stressMethod == kBoussinesq) return;
  report.writeLine("");
  if (data.stressMethod == kWestergaard) {
    report.writeLine(FixedLine().blanks(6).text(
        "THE AREAS AND DRAWN LOADS SPREAD BY WESTERGAARD'S SOLUTION, POISSON'S RATIO " +
        valueText(data.westergaardPoissonRatio)));
  } else {
    report.writeLine(FixedLine().blanks(6).text(
        "THE AREAS AND DRAWN LOADS SPREAD 2 VERTICAL TO 1 HORIZONTAL (THE 2:1 METHOD)"));
  }
}

}  // namespace veldor
