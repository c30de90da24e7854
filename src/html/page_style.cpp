/*
 * Holds the report's style sheets as raw string constants: one base sheet for every page and five
 * smaller sheets, each for an optional part of a report, that extend it. The class names in these
 * rules are the ones written into the HTML and SVG markup, such as band, isoline, halo and
 * area-outline in the plan view, so a class renamed on one side must be renamed on the other. The
 * base sheet also sets the pixel font sizes of the chart texts, and the chart code must match them
 * when it measures text to place labels. A rule in a later sheet wins over an earlier rule of
 * equal specificity, so the order in which sheets are written into a page matters.
 */
#include "html/page_style.h"

namespace veldor::html {

// The base sheet. SVG charts scale to the body width of at most 60rem. On narrow screens a figure
// keeps a fixed 40rem width and scrolls sideways, so its text stays legible. In print the page is
// A4, headings stay with what follows, and figures and table rows are not split. The .halo rule
// paints its white stroke beneath the fill, so a haloed label stays readable over coloured bands
// and lines. .pile-outline fills with the pattern whose id is pile-hatch, which the page itself
// must define.
const std::string_view kPageStyle = R"css(
:root { color-scheme: light; }
* { box-sizing: border-box; }
body { margin: 0 auto; max-width: 60rem; padding: 1rem 1.25rem 3rem; color: #1b1b1b;
  background: #fff; font: 15px/1.45 "DejaVu Sans", "Segoe UI", Helvetica, Arial, sans-serif; }
header { border-bottom: 3px solid #1b1b1b; margin-bottom: 1rem; }
h1 { font-size: 1.45rem; margin: 0.2rem 0; }
h2 { font-size: 1.15rem; margin: 1.8rem 0 0.5rem; border-bottom: 1px solid #999; }
.titles { font-family: "DejaVu Sans Mono", Consolas, monospace; white-space: pre-wrap;
  margin: 0.3rem 0; }
.facts { display: flex; flex-wrap: wrap; gap: 0.3rem 1.5rem; margin: 0.5rem 0 0.8rem;
  padding: 0; list-style: none; }
.facts b { font-weight: 600; }
.facts a { color: inherit; }
figure { margin: 0.6rem 0 1.2rem; }
figcaption { font-size: 0.88rem; color: #333; margin-top: 0.3rem; }
svg { display: block; width: 100%; height: auto; font-family: "DejaVu Sans", Helvetica, Arial,
  sans-serif; }
.scroll { overflow-x: auto; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; margin: 0.4rem 0; }
th, td { padding: 0.25rem 0.6rem; border-bottom: 1px solid #ccc; text-align: right; }
th { background: #eee; border-bottom: 2px solid #555; }
td.text, th.text { text-align: left; }
.findings-table td:nth-child(-n+3) { white-space: nowrap; }
tr.largest td { font-weight: 700; background: #fff4c2; }
.tag { font-size: 0.75rem; border: 1px solid #555; border-radius: 3px; padding: 0 0.3rem;
  margin-left: 0.4rem; font-weight: 600; }
.note { color: #333; }
.figure-title { font-size: 15px; font-weight: 700; fill: #111; }
.panel-title { font-size: 13px; font-weight: 600; fill: #222; }
.axis-title { font-size: 13px; fill: #111; }
.tick-label { font-size: 11px; fill: #222; }
.tick { stroke: #222; stroke-width: 1; }
.frame { fill: none; stroke: #222; stroke-width: 1; }
.gridline { stroke: #000; stroke-opacity: 0.12; stroke-width: 1; }
.band { stroke-width: 0.6; }
.isoline { fill: none; stroke: #111; stroke-opacity: 0.55; stroke-width: 0.8; }
.halo { paint-order: stroke; stroke: #fff; stroke-width: 3.2px; stroke-linejoin: round; fill: #111; }
.isoline-label { font-size: 10px; font-style: italic; fill: #111; }
.isoline-label-ground { fill: #fff; fill-opacity: 0.85; stroke: #555; stroke-width: 0.5; }
.area-halo { fill: none; stroke: #fff; stroke-width: 4; }
.area-outline { fill: none; stroke: #111; stroke-width: 1.8; }
.pile-outline { fill: url(#pile-hatch); stroke: #111; stroke-width: 1.6; stroke-dasharray: 5 3; }
.area-label { font-size: 12px; font-weight: 700; }
.area-load { font-size: 10.5px; }
.point-marker { fill: #fff; stroke: #111; }
.point-cross { stroke: #111; }
.point-label { font-size: 11px; font-weight: 700; }
.point-total { font-size: 10px; }
.legend-title { font-size: 12px; font-weight: 700; fill: #111; }
.legend-label { font-size: 11px; fill: #111; }
.legend-band { stroke: #333; stroke-width: 0.5; }
.layer-even { fill: #ececec; }
.layer-odd { fill: #d9d9d9; }
.not-analysed { fill: #8c8c8c; fill-opacity: 0.55; }
.layer-boundary { stroke: #777; stroke-width: 1; stroke-dasharray: 2 2; }
.layer-label { font-size: 11px; fill: #333; font-style: italic; }
.stress-line { fill: none; stroke: #111; stroke-width: 2; }
.stress-marker { fill: #111; }
.overburden-line { fill: none; stroke: #555; stroke-width: 1.6; stroke-dasharray: 7 4; }
.settlement-line { fill: none; stroke: #111; stroke-width: 2.2; }
.range-marker { fill: #fff; stroke: #b00; stroke-width: 1.6; }
.total-label { font-size: 12px; font-weight: 700; fill: #111; }
.empty-note { font-size: 14px; fill: #333; }
footer { margin-top: 2rem; font-size: 0.8rem; color: #555; border-top: 1px solid #ccc; }
@media (max-width: 40rem) {
  body { padding: 0.5rem; font-size: 14px; }
  th, td { padding: 0.2rem 0.35rem; }
  figure { overflow-x: auto; }
  figure svg { width: 40rem; max-width: none; }
}
@media print {
  @page { size: A4; margin: 14mm 12mm; }
  body { max-width: none; padding: 0; font-size: 10pt; }
  h2 { break-after: avoid; }
  figure, tr { break-inside: avoid; }
  .profile { break-inside: avoid; }
  .scroll { overflow: visible; }
  tr.largest td { background: none; }
}
)css";

// The lines of the stress chart differ in dash pattern as well as colour, so they stay distinct in
// grey print. .unloaded shades a region in translucent red.
const std::string_view kStressChartStyle = R"css(
.stress-state-chart { margin-top: 0.4rem; }
.total-stress-line { fill: none; stroke: #666; stroke-width: 1.5; }
.pore-pressure-line { fill: none; stroke: #1f5fa8; stroke-width: 1.6; stroke-dasharray: 6 3; }
.effective-stress-line { fill: none; stroke: #111; stroke-width: 2.2; }
.preconsolidation-line { fill: none; stroke: #8a4b00; stroke-width: 2; stroke-dasharray: 2 3; }
.final-stress-line { fill: none; stroke: #21908d; stroke-width: 2.2; stroke-dasharray: 10 3 2 3; }
.unloaded { fill: #b00; fill-opacity: 0.2; stroke: #b00; stroke-width: 0.8; }
)css";

// .rigid-outline changes only the stroke width of an outline that also carries .area-outline. Both
// selectors have one class, so the 3.4 width wins only when this sheet comes after the base sheet.
// The tilt arrow is drawn twice: a wide white halo beneath the dark line.
const std::string_view kRigidFootingStyle = R"css(
.rigid-outline { stroke-width: 3.4; }
.contact-cell { stroke-width: 0.4; }
.tilt-arrow-halo { fill: none; stroke: #fff; stroke-width: 5; stroke-linecap: round; }
.tilt-arrow-line { fill: none; stroke: #111; stroke-width: 2; }
.tilt-arrow-head { fill: #111; stroke: #fff; stroke-width: 1; }
.rigid-footings-table td { white-space: nowrap; }
)css";

// The settlement-in-time figures come in a linear and a logarithmic version. Two radio inputs with
// ids time-axis-log and time-axis-linear sit before both figures inside .time-axes, and the
// sibling selector hides the figure of the unchecked scale without any script. In print the inputs
// and labels are hidden and every figure is forced visible, so both scales are printed.
const std::string_view kTimeStyle = R"css(
.minor-gridline { stroke-opacity: 0.05; }
.stage.loading { fill: #4a7ab5; fill-opacity: 0.18; stroke: #4a7ab5; stroke-width: 0.6; }
.stage.unloading { fill-opacity: 1; stroke: #b5562a; stroke-width: 0.6; }
.unloading-ground { fill: #b5562a; fill-opacity: 0.08; }
.unloading-hatch { stroke: #b5562a; stroke-opacity: 0.6; stroke-width: 1.5; }
.time-line { fill: none; stroke-width: 1.6; stroke-linejoin: round; }
.time-point.largest .time-line { stroke-width: 2.8; }
.time-point.other .time-line { stroke-width: 1; }
.isochrone { fill: none; stroke-width: 2; stroke-linejoin: round; }
.legend-line { fill: none; stroke-width: 2; }
.largest-line { stroke-width: 2.8; }
.time-axes > input { margin: 0 0.3rem 0 1rem; }
.time-axes > input:first-child { margin-left: 0; }
#time-axis-log:checked ~ .time-linear, #time-axis-linear:checked ~ .time-log { display: none; }
.time-table td, .time-table th { white-space: nowrap; }
.time-table thead th { text-align: center; }
@media print {
  .time-axes > input, .time-axes > label { display: none; }
  .time-axes > figure.time-figure { display: block !important; }
}
)css";

// This is the same radio toggle as the time sheet, but it is keyed on the classes axis-log and
// axis-linear instead of on ids, so each plate's block of axes can carry its own pair of inputs.
// The base sheet right-aligns every cell; these rules left-align the first and last column of the
// plate table and the first and fifth of the fit table.
const std::string_view kPlateStyle = R"css(
.plate h3 { margin: 1rem 0 0.3rem; }
.plate-reading { fill: #111; stroke: #fff; stroke-width: 0.8; }
.plate-model .time-line, .plate-fitted .time-line { stroke-width: 1.8; }
.plate-fitted .time-line, .plate-fitted-line { stroke-dasharray: 6 3; }
.plate-final-line { fill: none; stroke-width: 1.4; stroke-dasharray: 2 3; }
.plate-axes > input { margin: 0 0.3rem 0 1rem; }
.plate-axes > input:first-child { margin-left: 0; }
.plate-axes > .axis-log:checked ~ .time-linear, .plate-axes > .axis-linear:checked ~ .time-log {
  display: none;
}
.plate-table td, .plate-fit-table td { white-space: nowrap; }
.plate-table td:first-child, .plate-table td:last-child, .plate-fit-table td:first-child,
.plate-fit-table td:nth-child(5), .plate-table th:first-child, .plate-table th:last-child,
.plate-fit-table th:first-child, .plate-fit-table th:nth-child(5) { text-align: left; }
.plate-table td:last-child { white-space: normal; }
@media print {
  .plate-axes > input, .plate-axes > label { display: none; }
  .plate-axes > figure.plate-figure { display: block !important; }
}
)css";

// Lines and labels of the settlement map: section lines in blue, and the worst line with its ends
// and its label in red.
const std::string_view kMapStyle = R"css(
.map-band { stroke-width: 0.6; }
.map-extent { fill: none; stroke: #222; stroke-width: 0.8; stroke-dasharray: 4 2; }
.map-section-line { stroke: #0b4f9c; stroke-width: 1.8; stroke-dasharray: 7 3; }
.map-section-label { font-size: 12px; font-weight: 700; fill: #0b4f9c; }
.worst-line { stroke: #b3001b; stroke-width: 2; }
.worst-end { fill: #b3001b; }
.worst-label { font-size: 11px; font-weight: 700; fill: #b3001b; }
.section-line { fill: none; stroke: #0b4f9c; stroke-width: 2; }
)css";

}  // namespace veldor::html
