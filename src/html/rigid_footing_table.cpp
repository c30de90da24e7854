#include "html/rigid_footing_table.h"

#include "html/markup_text.h"
#include "html/rigid_footing_marks.h"

namespace veldor::html {

namespace {

std::string cell(const std::string& content) { return "<td>" + content + "</td>"; }

std::string header(const std::string& content) { return "<th>" + content + "</th>"; }

}  // namespace

std::string rigidFootingSection(const PageData& page) {
  if (page.rigidFootings.empty()) return {};
  const std::string p = escaped(page.units.pressure);
  std::string html =
      "<section id=\"rigid-footings\"><h2>Rigid footings</h2><p class=\"note\">Each rigid "
      "footing settles as a plane through its centre. The tilts are the plane's slopes, positive "
      "where it settles more toward +X or +Y; the total tilt is its steepest slope, none when "
      "flatter than 1 in 100&#8201;000. On the plan its cells are filled by their contact "
      "pressure and an arrow points where it settles more. The mean pressure is the load the "
      "cells carry over their area.</p><div class=\"scroll\"><table "
      "class=\"rigid-footings-table\"><thead><tr><th class=\"text\">Footing</th>" +
      header("Area") + header("Settlement at centre (" + escaped(page.units.settlement) + ")") +
      header("Tilt along X") + header("Tilt along Y") + header("Total tilt") +
      header("Least pressure (" + p + ")") + header("Mean pressure (" + p + ")") +
      header("Largest pressure (" + p + ")") + "</tr></thead><tbody>";
  for (const RigidFooting& footing : page.rigidFootings) {
    const ContactPressures pressures = contactPressures(footing);
    html += "<tr><td class=\"text\">" + escaped(trimmed(areaOf(page, footing).id)) + "</td>" +
            cell(std::to_string(footing.area)) + cell(fixed(footing.settlement, 3)) +
            cell(fixed(footing.tiltX, 6)) + cell(fixed(footing.tiltY, 6)) +
            cell(tiltRatioText(footing)) + cell(fixed(pressures.least, 3)) +
            cell(fixed(pressures.mean, 3)) + cell(fixed(pressures.largest, 3)) + "</tr>";
  }
  return html + "</tbody></table></div></section>";
}

}  // namespace veldor::html
