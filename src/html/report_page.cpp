#include "html/report_page.h"

#include <algorithm>
#include <iterator>
#include <numeric>

#include "html/distortion_table.h"
#include "html/drawn_shapes.h"
#include "html/map_section.h"
#include "html/markup_text.h"
#include "html/page_style.h"
#include "html/plan_region.h"
#include "html/plan_view.h"
#include "html/plate_section.h"
#include "html/profile_chart.h"
#include "html/rigid_footing_table.h"
#include "html/stress_state_chart.h"
#include "html/time_section.h"

namespace veldor::html {

namespace {

std::string cell(const std::string& content, bool text = false) {
  return std::string(text ? "<td class=\"text\">" : "<td>") + content + "</td>";
}

std::string header(const std::string& content, bool text = false) {
  return std::string(text ? "<th class=\"text\">" : "<th>") + content + "</th>";
}

std::string heading(const PageData& page) {
  std::string html = "<header><h1>Foundation settlement analysis</h1>";
  html += "<p class=\"titles\">" + escaped(trimmed(page.title1)) + "\n" +
          escaped(trimmed(page.title2)) + "</p>";
  html += "<ul class=\"facts\">";
  auto fact = [&](const std::string& name, const std::string& value) {
    html += "<li><b>" + name + ":</b> " + value + "</li>";
  };
  if (!page.sourceName.empty()) fact("Input", escaped(page.sourceName));
  fact("Units", escaped(page.units.length + ", " + page.units.pressure + ", settlement in " +
                        page.units.settlement));
  fact("Layers", std::to_string(page.layers.size()));
  fact("Points", std::to_string(page.points.size()));
  fact("Areas", std::to_string(page.areas.size()));
  fact("Pile groups", std::to_string(page.piles.size()));
  if (!page.drawnLoads.empty()) fact("Drawn loads", std::to_string(page.drawnLoads.size()));
  if (!page.rigidFootings.empty()) {
    fact("<a href=\"#rigid-footings\">Rigid footings</a>",
         std::to_string(page.rigidFootings.size()));
  }
  if (page.time)
    fact("<a href=\"#time\">Times</a>", std::to_string(page.time->results.times.size()));
  // Both kinds counted, each named: the range warnings of the analysis, the checks of the data.
  fact("<a href=\"#warnings\">Warnings</a>",
       std::to_string(page.warnings.size()) + " &middot; <b><a href=\"#checks\">Checks</a>:</b> " +
           std::to_string(page.findings.size()));
  html += "</ul></header>";
  return html;
}

std::string valueRange(const std::vector<float>& values, const PageData& page) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  std::string text = " Values range from " + fixed(*low, 3) + " to " + fixed(*high, 3) + " " +
                     escaped(page.units.settlement) + ".";
  if (*high == *low) text += " The field is uniform, so no bands are drawn.";
  return text;
}

std::string pointFieldCaption(const PageData& page) {
  const PointField& f = page.pointField;
  const std::string unit = escaped(page.units.length);
  return "Contours of the total settlement interpolated linearly between the " +
         std::to_string(f.x.size()) + " settlement points that start at sublayer " +
         std::to_string(f.startSublayer) +
         ", on the triangles between neighbouring points (Delaunay), within the points' "
         "outline: a grid fine enough to resolve the smallest load (" +
         fixed(smallestLoadSide(page), 2) + " " + unit +
         ") would cost more than the analysis itself, and these points sample the field more "
         "densely than an affordable grid." +
         valueRange(f.value, page);
}

std::string gridCaption(const PageData& page) {
  const GridField& g = page.grid;
  if (!page.drawnLoads.empty() && g.empty() && page.pointField.empty()) {
    return "No settlement contours: a problem with drawn loads is settled at its own points "
           "only, whose totals are in the table below.";
  }
  if (!page.rigidFootings.empty() && g.empty() && page.pointField.empty()) {
    return "No settlement contours: a problem with rigid footings is settled at its own points "
           "only, whose totals are in the table below, and its footings' settlements and tilts "
           "are in the table of rigid footings.";
  }
  if (page.areas.empty() && page.piles.empty()) {
    return "The problem has no loads: the settlement is zero everywhere and no contours are drawn.";
  }
  if (!page.pointField.empty()) return pointFieldCaption(page);
  if (g.empty()) return "No settlement contours: the grid could not be analysed.";
  const std::string unit = escaped(page.units.length);
  const double smallest = smallestLoadSide(page);
  std::string text =
      "Contours of the total settlement computed at the nodes of a regular grid of " +
      std::to_string(g.nx) + " &times; " + std::to_string(g.ny) + " points, " +
      fixed(g.dx, decimalsForStep(g.dx)) + " " + unit + " apart, from X " + fixed(g.x0, 2) +
      " to " + fixed(g.x0 + (g.nx - 1) * double(g.dx), 2) + " and Y " + fixed(g.y0, 2) + " to " +
      fixed(g.y0 + (g.ny - 1) * double(g.dy), 2) + " " + unit +
      ", each grid point starting at layer 1; between nodes the settlement is "
      "interpolated linearly.";
  if (smallest > 0 && g.dx > 0.5 * smallest * (1 + 1e-6)) {
    text += " The spacing is more than half the smallest load's side (" + fixed(smallest, 2) + " " +
            unit + "): a finer grid would cost more than the analysis itself.";
  }
  text += valueRange(g.value, page);
  if (!page.points.empty()) {
    text += " The settlements printed at the points come from the problem's own run.";
  }
  return text;
}

std::string pointTable(const PageData& page) {
  if (page.points.empty()) {
    return "<p class=\"note\">The problem has no settlement points: there are no point results "
           "and no profiles.</p>";
  }
  std::vector<std::size_t> order(page.points.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return page.points[a].total > page.points[b].total;
  });
  const std::string& u = page.units.length;
  std::string html =
      "<div class=\"scroll\"><table class=\"points-table\"><thead><tr>" + header("Point") +
      header("X (" + escaped(u) + ")") + header("Y (" + escaped(u) + ")") +
      header("Total settlement (" + escaped(page.units.settlement) + ")") + "</tr></thead><tbody>";
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    const PointView& p = page.points[order[rank]];
    const bool largest = rank == 0;
    html += largest ? "<tr class=\"largest\">" : "<tr>";
    html += cell("<a href=\"#profile-" + std::to_string(p.number) + "\">" +
                 std::to_string(p.number) + "</a>");
    html += cell(fixed(p.x, 2)) + cell(fixed(p.y, 2));
    html += cell(fixed(p.total, 3) + (largest ? "<span class=\"tag\">largest</span>" : ""));
    html += "</tr>";
  }
  html +=
      "</tbody></table></div><p class=\"note\">Points in order of total settlement, the "
      "largest first.</p>";
  return html;
}

std::string sublayerDepth(const PageData& page, int sublayer) {
  if (sublayer < 1 || static_cast<std::size_t>(sublayer) > page.sublayers.size()) return "";
  const SublayerView& s = page.sublayers[sublayer - 1];
  return fixed(s.top, 2) + "&ndash;" + fixed(s.bottom, 2);
}

std::string warningTable(const PageData& page) {
  std::vector<RangeWarningView> range;
  std::copy_if(page.warnings.begin(), page.warnings.end(), std::back_inserter(range),
               [](const RangeWarningView& w) { return w.ofRange(); });
  if (range.empty()) {
    return "<p class=\"note\">None: every final pressure lies within its compressibility "
           "curve.</p>";
  }
  const std::string& p = page.units.pressure;
  std::string html =
      "<p class=\"note\">The final pressure (overburden plus average stress increase) of these "
      "sublayers lies outside their curve; the strain is held at the curve's end value.</p>"
      "<div class=\"scroll\"><table class=\"warnings-table\"><thead><tr>" +
      header("Point") + header("Sublayer") + header("Depth (" + escaped(page.units.length) + ")") +
      header("Curve") + header("Final pressure (" + escaped(p) + ")") +
      header("Curve limit (" + escaped(p) + ")") + header("Side", true) + "</tr></thead><tbody>";
  for (const RangeWarningView& w : range) {
    const bool above = w.kind == WarningKind::kAboveRange;
    html += "<tr>" + cell(std::to_string(w.pointNumber)) + cell(std::to_string(w.sublayer)) +
            cell(sublayerDepth(page, w.sublayer)) + cell(std::to_string(w.curveIndex)) +
            cell(fixed(w.finalPressure, 4)) + cell(fixed(w.curveLimit, 4)) +
            cell(above ? "above the largest pressure" : "below the smallest pressure", true) +
            "</tr>";
  }
  return html + "</tbody></table></div>";
}

// The warnings about the soil in place; empty when there are none (always for a classic
// problem).
std::string soilWarningSection(const PageData& page) {
  const std::string& p = page.units.pressure;
  std::string rows;
  for (const RangeWarningView& w : page.warnings) {
    if (w.ofRange()) continue;
    const bool preconsolidation = w.kind == WarningKind::kPreconsolidationBelowOverburden;
    rows += "<tr>" + cell(std::to_string(w.pointNumber)) + cell(std::to_string(w.sublayer)) +
            cell(sublayerDepth(page, w.sublayer)) + cell(std::to_string(w.curveIndex)) +
            cell(fixed(w.finalPressure, 4)) +
            cell(preconsolidation ? fixed(w.curveLimit, 4) : std::string()) +
            cell(preconsolidation ? "preconsolidation pressure given below the effective "
                                    "stress: taken as normally consolidated"
                                  : "no effective stress: check the water table and the "
                                    "piezometric levels",
                 true) +
            "</tr>";
  }
  if (rows.empty()) return "";
  return "<section id=\"soil-warnings\"><h2>Soil warnings</h2><p class=\"note\">The soil in "
         "place at the centre of these sublayers is not what its model expects; the run goes "
         "on as described.</p><div class=\"scroll\"><table class=\"soil-warnings-table\">"
         "<thead><tr>" +
         header("Point") + header("Sublayer") +
         header("Depth (" + escaped(page.units.length) + ")") + header("Curve") +
         header("Effective stress (" + escaped(p) + ")") +
         header("Preconsolidation given (" + escaped(p) + ")") + header("Warning", true) +
         "</tr></thead><tbody>" + rows + "</tbody></table></div></section>";
}

std::string findingTable(const PageData& page) {
  if (page.findings.empty()) {
    return "<p class=\"note\">None: the checks of the data found no value that would make the "
           "results meaningless.</p>";
  }
  std::string html =
      "<p class=\"note\">Values the engine accepts but that probably give a meaningless result. "
      "The run goes on as the input says: the results on this page include what these values "
      "do.</p><div class=\"scroll\"><table class=\"findings-table\"><thead><tr>" +
      header("Item", true) + header("Field", true) + header("Value", true) +
      header("What it does", true) + "</tr></thead><tbody>";
  for (const FindingView& f : page.findings) {
    html += "<tr>" + cell(escaped(f.item), true) + cell(escaped(f.field), true) +
            cell(escaped(f.value), true) + cell(escaped(f.message), true) + "</tr>";
  }
  return html + "</tbody></table></div>";
}

std::string soilTable(const PageData& page) {
  if (page.layers.empty()) return "<p class=\"note\">The problem has no soil layers.</p>";
  const std::string& u = page.units.length;
  std::string html = "<div class=\"scroll\"><table class=\"layers-table\"><thead><tr>" +
                     header("Layer") + header("Top (" + escaped(u) + ")") +
                     header("Bottom (" + escaped(u) + ")") +
                     header("Analysed (" + escaped(u) + ")") + header("Curve") +
                     header("Curve title", true) + "</tr></thead><tbody>";
  for (const SoilLayerView& layer : page.layers) {
    html += "<tr>" + cell(std::to_string(layer.number)) + cell(fixed(layer.top, 2)) +
            cell(fixed(layer.bottom, 2)) +
            cell(layer.analysed
                     ? fixed(layer.analysedTop, 2) + "&ndash;" + fixed(layer.analysedBottom, 2)
                     : "none") +
            cell(std::to_string(layer.curveIndex)) +
            cell(escaped(trimmed(layer.curveTitle)), true) + "</tr>";
  }
  return html + "</tbody></table></div>";
}

// What a drawn load was given, in the page's units.
std::string drawnValues(const DrawnLoad& load, const PageData& page) {
  const std::string u = escaped(page.units.length);
  const std::string p = escaped(page.units.pressure);
  const std::string weight = "unit weight " + fixed(load.unitWeight, 2) + " " +
                             (page.units.length == "m" ? "kN/m&sup3;" : "lb/ft&sup3;") +
                             " &times; height " + fixed(load.height, 2) + " " + u;
  switch (load.kind) {
    case kFillLoad:
      return weight;
    case kExcavationLoad:
      return "the soil above its depth removed";
    case kStripLoad:
      return "width " + fixed(load.width, 2) + " " + u + ", " + fixed(load.pressure, 3) + " " + p +
             " on its left edge, rising by " + fixed(load.pressureRise, 3) + " " + p;
    case kEmbankmentLoad:
      return weight + ", crest " + fixed(load.width, 2) + " " + u + ", side slope " +
             fixed(load.sideSlope, 2) + " (H:V)";
    default:
      return fixed(load.pressure, 3) + " " + p;
  }
}

std::string drawnLoadTable(const PageData& page) {
  if (page.drawnLoads.empty()) return {};
  const std::string u = escaped(page.units.length);
  std::string html = "<div class=\"scroll\"><table class=\"drawn-loads-table\"><thead><tr>" +
                     header("Drawn load", true) + header("Kind", true) + header("Given", true) +
                     header("Pressure on its plane (" + escaped(page.units.pressure) + ")") +
                     header("Depth (" + u + ")") + header("Vertices (" + u + ")", true) +
                     "</tr></thead><tbody>";
  for (const DrawnLoadView& d : page.drawnLoads) {
    std::string vertices;
    for (const PlanVertex& v : d.load.vertices) {
      vertices += vertices.empty() ? "(" : " (";
      vertices += fixed(v.x, 2);
      vertices += ", ";
      vertices += fixed(v.y, 2);
      vertices += ')';
    }
    html += "<tr>" + cell(escaped(trimmed(d.load.id)), true) +
            cell(std::string(drawnKindName(d.load.kind)), true) +
            cell(drawnValues(d.load, page), true) + cell(fixed(d.planePressure, 3)) +
            cell(fixed(d.load.depth, 2)) + cell(vertices, true) + "</tr>";
  }
  return html + "</tbody></table></div>";
}

std::string loadTable(const PageData& page) {
  if (!page.drawnLoads.empty() && page.areas.empty() && page.piles.empty())
    return drawnLoadTable(page);
  if (page.areas.empty() && page.piles.empty()) {
    return "<p class=\"note\">The problem has no loaded areas and no piles.</p>";
  }
  const std::string u = escaped(page.units.length);
  std::string html = "<div class=\"scroll\"><table class=\"loads-table\"><thead><tr>" +
                     header("Load", true) + header("Kind", true) + header("X (" + u + ")") +
                     header("Y (" + u + ")") + header("Size (" + u + ")") + header("Slope") +
                     header("Loading") + header("Depth (" + u + ")") + "</tr></thead><tbody>";
  for (const LoadedAreaView& a : page.areas) {
    const bool circle = a.shape == AreaShape::kCircle;
    html += "<tr>" + cell(escaped(trimmed(a.id)), true) +
            cell(circle ? "circle" : "rectangle", true) + cell(fixed(a.x, 2)) +
            cell(fixed(a.y, 2)) +
            cell(circle ? "&empty; " + fixed(a.xLength, 2)
                        : fixed(a.xLength, 2) + " &times; " + fixed(a.yLength, 2)) +
            cell(circle ? "" : fixed(a.slope, 3)) +
            cell(fixed(a.load, 3) + " " + escaped(page.units.pressure)) +
            cell(fixed(a.elevation, 2)) + "</tr>";
  }
  for (const PileGroupView& p : page.piles) {
    html +=
        "<tr>" + cell("Pile " + std::to_string(p.index), true) +
        cell("pile group, top " + fixed(p.topDepth, 2) + ", tip " + fixed(p.tipDepth, 2), true) +
        cell(fixed(p.x, 2)) + cell(fixed(p.y, 2)) +
        cell(fixed(p.xLength, 2) + " &times; " + fixed(p.yLength, 2)) + cell("") +
        cell(fixed(p.load, 2) + " " + escaped(page.units.force)) + cell(fixed(p.elevation, 2)) +
        "</tr>";
  }
  return html + "</tbody></table></div>" + drawnLoadTable(page);
}

std::string profiles(const PageData& page) {
  if (page.points.empty()) return "<p class=\"note\">No settlement points, no profiles.</p>";
  std::string html =
      "<p class=\"note\">Beneath each point, against depth: the average stress increase of each "
      "0.5-unit sublayer (solid, dots) beside the overburden pressure at its centre (dashed), and "
      "the settlement of all sublayers below a depth (the total at the top). Grey bands are the "
      "soil layers where the analysis uses them, from the top of their first sublayer to the "
      "bottom of their last, labelled with their compressibility curve; a darker band marks the "
      "soil below the last sublayer that no sublayer covers (see the checks of the data); a "
      "triangle marks a sublayer whose final pressure lies outside its curve.</p>";
  if (chartsStressStates(page)) {
    html +=
        "<p class=\"note\">Below each profile, the vertical stresses at the sublayer centres in "
        "the soil described by models: the total stress, the pore pressure and the effective "
        "stress in place, the preconsolidation pressure where it lies above the effective stress, "
        "and the effective stress after loading. Red shading marks the sublayers unloaded, whose "
        "effective stress after loading is below the one in place.</p>";
  }
  for (const PointView& point : page.points) {
    html += "<figure class=\"profile\" id=\"profile-" + std::to_string(point.number) + "\">" +
            profileChartSvg(page, point) + stressStateChartSvg(page, point) + "</figure>";
  }
  return html;
}

}  // namespace

std::string reportPage(const PageData& page) {
  std::string title = std::string(trimmed(page.title1));
  if (title.empty()) title = "Foundation settlement analysis";
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<title>" +
      escaped(title) + " \u2014 settlement report</title><style>" + std::string(kPageStyle) +
      std::string(chartsStressStates(page) ? kStressChartStyle : "") +
      std::string(page.rigidFootings.empty() ? "" : kRigidFootingStyle) +
      std::string(page.time ? kTimeStyle : "") +
      std::string(page.time && !page.time->plates.empty() ? kPlateStyle : "") +
      std::string(page.map ? kMapStyle : "") + "</style></head><body>";
  html += heading(page);
  html += "<section id=\"plan\"><h2>Plan and settlement contours</h2><figure>" + planViewSvg(page) +
          "<figcaption>" + gridCaption(page) + "</figcaption></figure></section>";
  html += mapSection(page);
  html += "<section id=\"points\"><h2>Settlement points</h2>" + pointTable(page) + "</section>";
  html += timeSection(page);
  html += plateSection(page);
  html += rigidFootingSection(page);
  html += distortionSection(page);
  html +=
      "<section id=\"warnings\"><h2>Curve-range warnings</h2>" + warningTable(page) + "</section>";
  html += soilWarningSection(page);
  html += "<section id=\"checks\"><h2>Checks of the data</h2>" + findingTable(page) + "</section>";
  html += "<section id=\"soil\"><h2>Soil layers</h2>" + soilTable(page) + "</section>";
  html += "<section id=\"loads\"><h2>Loads</h2>" + loadTable(page) + "</section>";
  html += "<section id=\"profiles\"><h2>Profiles beneath the points</h2>" + profiles(page) +
          "</section>";
  html += "<footer><p>Written by veldor. Lengths in " + escaped(page.units.length) +
          ", pressures in " + escaped(page.units.pressure) + ", settlements in " +
          escaped(page.units.settlement) + ".</p></footer></body></html>\n";
  return html;
}

}  // namespace veldor::html
