#include "html/rigid_footing_marks.h"

#include <algorithm>
#include <cmath>

#include "html/markup_text.h"
#include "html/palette.h"

namespace veldor::html {

namespace {

std::string px(double value) { return fixed(value, 1); }

// Where a pressure lies on the colour scale, from 0 at the least to 1 at the largest.
double scalePosition(double pressure, const PressureSpan& span) {
  if (span.largest <= span.least) return 0.0;
  return std::clamp((pressure - span.least) / (span.largest - span.least), 0.0, 1.0);
}

std::string pressureText(double pressure, const UnitNames& units) {
  return fixed(pressure, 3) + " " + units.pressure;
}

}  // namespace

const LoadedAreaView& areaOf(const PageData& page, const RigidFooting& footing) {
  return page.areas[static_cast<std::size_t>(footing.area) - 1];
}

const RigidFooting* rigidFootingOf(const PageData& page, int area) {
  for (const RigidFooting& footing : page.rigidFootings)
    if (footing.area == area) return &footing;
  return nullptr;
}

ContactPressures contactPressures(const RigidFooting& footing) {
  if (footing.cells.empty()) return {};
  ContactPressures p{footing.cells.front().pressure, 0, footing.cells.front().pressure};
  double force = 0, area = 0;
  for (const ContactCell& cell : footing.cells) {
    p.least = std::min(p.least, cell.pressure);
    p.largest = std::max(p.largest, cell.pressure);
    force += cell.pressure * cell.area;
    area += cell.area;
  }
  p.mean = area > 0 ? force / area : 0;
  return p;
}

PressureSpan pressureSpan(const std::vector<RigidFooting>& footings) {
  PressureSpan span;
  bool first = true;
  for (const RigidFooting& footing : footings) {
    if (footing.cells.empty()) continue;
    const ContactPressures p = contactPressures(footing);
    span.least = first ? p.least : std::min(span.least, p.least);
    span.largest = first ? p.largest : std::max(span.largest, p.largest);
    first = false;
  }
  return span;
}

double totalTilt(const RigidFooting& footing) { return std::hypot(footing.tiltX, footing.tiltY); }

std::string tiltRatioText(const RigidFooting& footing) {
  const double tilt = totalTilt(footing);
  if (!(tilt >= kNegligibleTilt)) return "none";
  return "1 in " + std::to_string(std::lround(1.0 / tilt));
}

std::string contactCellsSvg(const PlanScale& s, const PageData& page) {
  const PressureSpan span = pressureSpan(page.rigidFootings);
  std::string svg = "<g class=\"rigid-footings\">";
  for (const RigidFooting& footing : page.rigidFootings) {
    svg += "<g class=\"rigid-footing\" data-id=\"" + escaped(trimmed(areaOf(page, footing).id)) +
           "\" data-area=\"" + std::to_string(footing.area) + "\" data-cells=\"" +
           std::to_string(footing.cells.size()) + "\">";
    for (const ContactCell& cell : footing.cells) {
      const std::string colour = pressureColour(scalePosition(cell.pressure, span));
      svg += "<polygon class=\"contact-cell\" fill=\"" + colour + "\" stroke=\"" + colour +
             "\" points=\"";
      for (std::size_t k = 0; k < cell.outline.size(); ++k) {
        if (k > 0) svg += ' ';
        svg += px(s.x(cell.outline[k].x)) + "," + px(s.y(cell.outline[k].y));
      }
      svg += "\"><title>Contact pressure " + escaped(pressureText(cell.pressure, page.units)) +
             "</title></polygon>";
    }
    svg += "</g>";
  }
  return svg + "</g>";
}

std::string tiltArrowsSvg(const PlanScale& s, const PageData& page) {
  std::string svg;
  for (const RigidFooting& footing : page.rigidFootings) {
    const double tilt = totalTilt(footing);
    if (!(tilt >= kNegligibleTilt)) continue;
    const LoadedAreaView& area = areaOf(page, footing);
    const double side = area.shape == AreaShape::kCircle
                            ? std::fabs(area.xLength)
                            : std::min(std::fabs(area.xLength), std::fabs(area.yLength));
    const double length = std::clamp(0.5 * side * s.scale, 12.0, 90.0);
    // On the page Y grows downward.
    const double ux = footing.tiltX / tilt;
    const double uy = -footing.tiltY / tilt;
    const double cx = s.x(area.x), cy = s.y(area.y);
    const double x0 = cx - 0.5 * length * ux, y0 = cy - 0.5 * length * uy;
    const double x1 = cx + 0.5 * length * ux, y1 = cy + 0.5 * length * uy;
    const double head = 7, half = 4;
    const double bx = x1 - head * ux, by = y1 - head * uy;
    std::string line = "M";
    line += px(x0) + " " + px(y0) + "L" + px(bx) + " " + px(by);
    const std::string tip = px(x1) + "," + px(y1) + " " + px(bx - half * uy) + "," +
                            px(by + half * ux) + " " + px(bx + half * uy) + "," +
                            px(by - half * ux);
    svg += "<g class=\"tilt-arrow\" data-id=\"" + escaped(trimmed(area.id)) + "\">";
    svg += "<path class=\"tilt-arrow-halo\" d=\"" + line +
           "\"/><path class=\"tilt-arrow-line\" d=\"" + line +
           "\"/><polygon class=\"tilt-arrow-head\" points=\"" + tip + "\"/>";
    svg += "<title>Rigid footing " + escaped(trimmed(area.id)) + " tilts " +
           tiltRatioText(footing) + ", settling more toward (" + fixed(footing.tiltX / tilt, 3) +
           ", " + fixed(footing.tiltY / tilt, 3) + ")</title></g>";
  }
  return svg.empty() ? svg : "<g class=\"tilt-arrows\">" + svg + "</g>";
}

std::string pressureLegendSvg(double x, double y, bool below, const PressureSpan& span,
                              const std::string& unit, double& height) {
  constexpr int kValues = 5;
  constexpr double kBarLength = 88, kRowLength = 240, kBarWidth = 14;
  std::string svg = "<defs><linearGradient id=\"contact-pressure-scale\" " +
                    std::string(below ? "x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\""
                                      : "x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\"") +
                    ">";
  for (int k = 0; k <= kPressureStops; ++k) {
    const double t = static_cast<double>(k) / kPressureStops;
    svg += "<stop offset=\"" + fixed(t, 4) + "\" stop-color=\"" + pressureColour(t) + "\"/>";
  }
  svg += "</linearGradient></defs>";
  svg += "<text class=\"legend-title\" x=\"" + px(x) + "\" y=\"" + px(y + 4) +
         "\">Contact pressure (" + escaped(unit) + ")</text>";
  const double top = y + 14;
  const bool uniform = span.largest <= span.least;
  const std::string fill = uniform ? pressureColour(0) : "url(#contact-pressure-scale)";
  if (below) {
    svg += "<rect class=\"legend-band\" x=\"" + px(x) + "\" y=\"" + px(top) + "\" width=\"" +
           px(kRowLength) + "\" height=\"" + px(kBarWidth) + "\" fill=\"" + fill + "\"/>";
  } else {
    svg += "<rect class=\"legend-band\" x=\"" + px(x) + "\" y=\"" + px(top) +
           "\" width=\"24\" height=\"" + px(kBarLength) + "\" fill=\"" + fill + "\"/>";
  }
  // The values from the least to the largest: left to right in a row, upward in a column.
  for (int k = 0; k < (uniform ? 1 : kValues); ++k) {
    const double t = static_cast<double>(k) / (kValues - 1);
    const std::string value = fixed(span.least + t * (span.largest - span.least), 3);
    if (below) {
      svg += "<text class=\"legend-label pressure-legend-label\" x=\"" + px(x + t * kRowLength) +
             "\" y=\"" + px(top + 27) + "\" text-anchor=\"middle\">" + value + "</text>";
    } else {
      svg += "<text class=\"legend-label pressure-legend-label\" x=\"" + px(x + 30) + "\" y=\"" +
             px(top + (1 - t) * kBarLength + 4) + "\">" + value + "</text>";
    }
  }
  height = below ? 52 : 14 + kBarLength + 22;
  return svg;
}

}  // namespace veldor::html
