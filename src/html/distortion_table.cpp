/*
 * Renders the distortion section as HTML: a note on the measures, then either the reason the
 * checks could not be worked or two tables. The first lists the exceedances in the order
 * results.worst holds them; the second has a row for each pair check, three per line and two per
 * footprint, each with value, limit, ratio to limit and an exceeds mark. Text from the data is
 * passed through escaped; numbers through fixed.
 */
#include "html/distortion_table.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "html/markup_text.h"

namespace veldor::html {

namespace {

using namespace veldor::distortion;

// The cell helpers insert content as given, so callers escape any text in it.
std::string cell(const std::string& content) { return "<td>" + content + "</td>"; }
std::string textCell(const std::string& content) {
  return "<td class=\"text\">" + content + "</td>";
}
std::string header(const std::string& content) { return "<th>" + content + "</th>"; }

// A ratio as a decimal and as "1/N"; N rounded to a whole number.
std::string ratioText(double value) {
  // Zero, negative or NaN values show only the decimal, so no 1/0 or negative N appears; 0.002
  // gives "0.002000 (1/500)".
  if (!(value > 0.0)) return fixed(value, 6);
  return fixed(value, 6) + " (1/" + fixed(1.0 / value, 0) + ")";
}

// Point numbers joined by an en dash entity: 3 and 7 give "3&#8211;7"; none give an empty string.
std::string pointsText(const std::vector<std::int32_t>& points) {
  std::string text;
  for (std::size_t k = 0; k < points.size(); ++k)
    text += (k == 0 ? "" : "&#8211;") + std::to_string(points[k]);
  return text;
}

// "none" without a limit; a criterion goes on a new line, escaped.
std::string limitText(const Judged& judged) {
  if (!judged.limit) return "none";
  std::string text = ratioText(*judged.limit);
  if (!judged.criterion.empty()) text += "<br>" + escaped(judged.criterion);
  return text;
}

std::string row(std::string_view check, const std::vector<std::int32_t>& points,
                std::string_view measure, const Judged& judged) {
  // The measure goes in as given, so a caller passing data in it escapes that part; without a
  // limit the ratio cell stays blank.
  return "<tr>" + textCell(escaped(check)) + textCell(pointsText(points)) +
         textCell(std::string(measure)) + cell(ratioText(judged.value)) + cell(limitText(judged)) +
         cell(judged.limit ? fixed(judged.ratio, 3) : "") +
         textCell(judged.exceeds ? "<strong>exceeds</strong>" : "") + "</tr>";
}

// Any measure other than the first two is named as hogging.
std::string_view measureName(JudgedMeasure measure) {
  switch (measure) {
    case JudgedMeasure::kAngularDistortion:
      return "angular distortion";
    case JudgedMeasure::kSagging:
      return "relative deflection, sagging";
    default:
      return "relative deflection, hogging";
  }
}

// over.check indexes the list of its kind in results.
std::string checkName(const DistortionResults& results, const Exceedance& over) {
  switch (over.kind) {
    case CheckKind::kPair:
      return "pair " + results.pairs[over.check].id;
    case CheckKind::kLine:
      return "line " + results.lines[over.check].id;
    default:
      return "footprint " + results.footprints[over.check].id;
  }
}

std::string worstTable(const DistortionResults& results) {
  // With nothing exceeded a sentence stands in for the table.
  if (results.worst.empty()) return "<p>No value exceeds its limit.</p>";
  std::string html =
      "<div class=\"scroll\"><table class=\"distortion-worst-table\"><thead><tr>"
      "<th class=\"text\">Check</th><th class=\"text\">Points</th><th class=\"text\">Measure</th>" +
      header("Value") + header("Limit") + header("Ratio to limit") + "</tr></thead><tbody>";
  // These rows have no exceeds column; the table's heading already says each limit was exceeded.
  for (const Exceedance& over : results.worst)
    html += "<tr>" + textCell(escaped(checkName(results, over))) +
            textCell(pointsText(over.points)) + textCell(std::string(measureName(over.measure))) +
            cell(ratioText(over.value)) + cell(ratioText(over.limit)) + cell(fixed(over.ratio, 3)) +
            "</tr>";
  return html + "</tbody></table></div>";
}

std::string checksTable(const DistortionResults& results) {
  std::string html =
      "<div class=\"scroll\"><table class=\"distortion-table\"><thead><tr>"
      "<th class=\"text\">Check</th><th class=\"text\">Points</th><th class=\"text\">Measure</th>" +
      header("Value") + header("Limit") + header("Ratio to limit") +
      "<th class=\"text\"></th></tr></thead><tbody>";
  // The measure's name says when the tilt of another check was taken off.
  for (const PairCheck& pair : results.pairs)
    html += row("pair " + pair.id, pair.points,
                pair.tiltOf.empty()
                    ? "angular distortion"
                    : "angular distortion, tilt of " + escaped(pair.tiltOf) + " taken off",
                pair.angularDistortion);
  for (const LineCheck& line : results.lines) {
    // worstSpan picks the span from points[span] to points[span + 1], so it must be below the
    // point count minus one.
    const std::size_t span = line.distortion.worstSpan;
    const std::string name = "line " + line.id;
    html += row(name, {line.points[span], line.points[span + 1]}, "angular distortion, worst span",
                line.angularDistortion);
    html += row(name, line.points, "relative deflection, sagging", line.sagging);
    html += row(name, line.points, "relative deflection, hogging", line.hogging);
  }
  for (const FootprintCheck& footprint : results.footprints) {
    const std::size_t side = footprint.distortion.worstSide;
    const std::size_t count = footprint.points.size();
    const std::string name = "footprint " + footprint.id;
    // Only value is set; limit stays an empty optional, so the row shows "none" and a blank ratio.
    Judged tilt;  // shown, judged against nothing
    tilt.value = footprint.distortion.tiltMagnitude;
    html += row(name, footprint.points, "tilt of the plane", tilt);
    // The worst side runs from point side to the next, wrapping from the last point to the first.
    html += row(name, {footprint.points[side], footprint.points[(side + 1) % count]},
                "angular distortion, worst side, tilt taken off", footprint.angularDistortion);
  }
  return html + "</tbody></table></div>";
}

}  // namespace

std::string distortionSection(const PageData& page) {
  // A page without checks gets no section at all.
  if (!page.distortion) return {};
  std::string html =
      "<section id=\"distortion\"><h2>Distortion checks</h2><p class=\"note\">Each check is "
      "worked from the points' total settlements: angular distortion is a differential "
      "settlement over the distance between its points, relative deflection the largest "
      "displacement from the chord of a line over its length, the tilt the steepest slope of "
      "the plane fitted to a footprint. A value exceeds its limit when it is above it.</p>";
  // The result holds either an Issue or the results; an issue ends the section after the note.
  if (const auto* issue = std::get_if<Issue>(&*page.distortion))
    return html + "<p>The checks could not be worked: " + escaped(issue->field) + " " +
           escaped(issue->value) + ": " + escaped(issue->message) + "</p></section>";
  const auto& results = std::get<DistortionResults>(*page.distortion);
  html += "<h3>Limits exceeded, worst first</h3>" + worstTable(results);
  html += "<h3>Every check</h3>" + checksTable(results);
  return html + "</section>";
}

}  // namespace veldor::html
