/*
 * Renders the plan view as one self-contained SVG: settlement bands and contour lines, the loads,
 * rigid footing marks, settlement points, axes and a legend. The bands and lines come from the
 * page's grid, or from its point field when there is no grid. planViewSvg fixes one scale for both
 * axes. It then places every text label through a single LabelLayout before drawing, in this
 * order: point numbers and totals, then load names, then contour labels, each taking only space
 * that is still free. The drawing order decides what lies on top: bands, contour lines, drawn
 * loads, contact cells, areas, tilt arrows, contour labels, then points.
 */
#include "html/plan_view.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "html/chart_axes.h"
#include "html/contour_bands.h"
#include "html/drawn_load_marks.h"
#include "html/drawn_shapes.h"
#include "html/label_layout.h"
#include "html/markup_text.h"
#include "html/palette.h"
#include "html/plan_axes.h"
#include "html/plan_outlines.h"
#include "html/plan_region.h"
#include "html/plan_scale.h"
#include "html/rigid_footing_marks.h"

namespace veldor::html {

namespace {

// The figure's width in viewBox units; its height follows from the plot and the legend.
constexpr double kWidth = 780;
constexpr double kLeft = kPlanLeft;
constexpr double kTop = kPlanTop;
// Room below the plot for the tick labels and the X axis title, which sits 40 pixels below the
// frame.
constexpr double kBottom = 52;
constexpr double kLegendWidth = 190;
constexpr double kMaxPlotHeight = 600;

// Pixel coordinates with one decimal; px2 keeps two, for marker sizes that may be under a pixel.
std::string px(double value) { return fixed(value, 1); }
std::string px2(double value) { return fixed(value, 2); }

// The legend stands right of the plot, or below it when the plan is wide enough for the
// whole width to draw it at a larger scale.
PlanScale planScale(const PageData& page) {
  // Example: a plan of 100 by 20 allows 5.1 pixels per unit beside the legend and 7 below it. 7 is
  // more than 1.15 × 5.1, so the legend goes below. A plan of 20 by 100 is held to 6 either way by
  // the 600 pixel height cap, so its legend stays beside.
  const PlanBox box = planFrame(page);
  // Guards the divisions below against a side of zero.
  const double width = std::max(box.width(), 1e-6);
  const double height = std::max(box.height(), 1e-6);
  const double beside =
      std::min((kWidth - kLeft - kLegendWidth - 16) / width, kMaxPlotHeight / height);
  const double below = std::min((kWidth - kLeft - 16) / width, kMaxPlotHeight / height);
  const bool legendBelow = below > 1.15 * beside;
  const double scale = legendBelow ? below : beside;
  return {box, scale, box.width() * scale, box.height() * scale, legendBelow};
}

// The point markers: a ringed cross whose ring stays within a third of the smallest load and
// of the closest two points, between 1.2 and 4 pixels.
struct MarkerSize {
  // The ring's radius and its stroke width, both in pixels.
  double radius;
  double stroke;
};

MarkerSize markerSize(const PlanScale& s, const PageData& page) {
  double room = 15.0;  // pixels: a third of it gives the largest ring, 4 px with its stroke
  const double smallest = smallestLoadSide(page) * s.scale;
  // smallestLoadSide returns 0 when no load has a side above zero, and then only the points limit
  // the room.
  if (smallest > 0) room = std::min(room, smallest);
  // Every pair of points is compared, so the cost grows with the square of the point count. Points
  // that coincide are skipped by the apart > 0 test.
  for (std::size_t a = 0; a < page.points.size(); ++a) {
    for (std::size_t b = a + 1; b < page.points.size(); ++b) {
      const double apart =
          std::hypot(page.points[a].x - page.points[b].x, page.points[a].y - page.points[b].y) *
          s.scale;
      if (apart > 0) room = std::min(room, apart);
    }
  }
  // Example: room 6 gives outer 2, radius 1.6 and stroke 0.8. The full 15 gives outer 5, radius 4
  // and stroke 1.5, clamped down from 2.
  const double outer = room / 3;  // the ring's outer radius
  const double radius = std::clamp(outer * 0.8, 1.2, 4.0);
  return {radius, std::clamp(outer * 0.4, 0.6, 1.5)};
}

// Labels of the loads stand just above their outline, clear of the points inside.
PlanXY areaLabelAt(const PlanScale& s, const LoadedAreaView& area) {
  // A circle's top is its centre plus its radius; a turned rectangle's top is its highest corner.
  // The label stands 7 pixels higher, subtracted because y grows downward in pixels.
  double top = area.y + 0.5 * std::fabs(area.xLength);
  if (area.shape != AreaShape::kCircle) {
    top = area.y;
    for (const PlanXY& c : rectangleCorners(area)) top = std::max(top, c.y);
  }
  return {s.x(area.x), s.y(top) - 7};
}

PlanXY pileLabelAt(const PlanScale& s, const PileGroupView& pile) {
  return {s.x(pile.x), s.y(pile.y + 0.5 * std::fabs(pile.yLength)) - 7};
}

std::string_view anchorName(TextAnchor anchor) {
  return anchor == TextAnchor::kStart ? "start" : anchor == TextAnchor::kMiddle ? "middle" : "end";
}

void halo(std::string& svg, double x, double y, std::string_view text, std::string_view cls,
          TextAnchor anchor) {
  // Carries the halo class plus the given class; the white stroke painted under the text keeps it
  // legible over bands and lines.
  svg += "<text class=\"halo " + std::string(cls) + "\" x=\"" + px(x) + "\" y=\"" + px(y) +
         "\" text-anchor=\"" + std::string(anchorName(anchor)) + "\">" + escaped(text) + "</text>";
}

// Each band is one path whose pieces are closed subpaths, coloured by the band's index among all
// bands so that colour runs from the lowest band to the highest. Stroking in the fill colour as
// well covers hairline seams between neighbouring bands. data-lower and data-upper carry the
// band's bounds to six decimals.
void drawBands(std::string& svg, const PlanScale& s, const std::vector<ContourBand>& bands) {
  svg += "<g class=\"contours\">";
  for (std::size_t b = 0; b < bands.size(); ++b) {
    const std::string colour = bandColour(static_cast<int>(b), static_cast<int>(bands.size()));
    std::string d;
    for (const Polygon& piece : bands[b].pieces) {
      for (std::size_t k = 0; k < piece.size(); ++k) {
        d += k == 0 ? 'M' : 'L';
        d += px(s.x(piece[k].x));
        d += ' ';
        d += px(s.y(piece[k].y));
      }
      d += "Z";
    }
    svg += "<path class=\"band\" data-lower=\"" + fixed(bands[b].lower, 6) + "\" data-upper=\"" +
           fixed(bands[b].upper, 6) + "\" fill=\"" + colour + "\" stroke=\"" + colour + "\" d=\"" +
           d + "\"/>";
  }
  svg += "</g>";
}

// Where the labels go: every label is placed only where it covers no other label, no point
// marker and nothing outside the plot. First the point numbers (beside the marker, right or
// left), then each point's total under its number, then each load's name with its loading, or
// its name alone. What finds no room is left out: the tables and each element's hover title
// tell it.
struct PointLabel {
  // Set only when the number found room; total can be set only when number is.
  bool number = false;
  bool total = false;
  TextAnchor anchor = TextAnchor::kStart;
  double x = 0;  // of the anchor
};

// A drawn load's label and where it stands.
struct DrawnLabel {
  int variant = 0;  // as an area's
  PlanXY at{0, 0};
};

struct LabelPlan {
  std::vector<PointLabel> points;
  std::vector<int> areaLabel;  // 2 name and loading, 1 name, 0 none
  std::vector<int> pileLabel;
  std::vector<DrawnLabel> drawnLabel;
  std::vector<PlanXY> taken;  // centres of the placed labels, for the contour labels
};

// Font sizes used to measure the labels. They equal the CSS sizes of .point-label, .point-total,
// .area-label and .area-load, and must change together with them.
constexpr double kNumberSize = 11, kTotalSize = 10, kNameSize = 12, kLoadSize = 10.5;
// Baselines of a point's number and total, downward from the point's centre.
constexpr double kNumberBaseline = -2, kTotalBaseline = 12;

std::string areaName(const LoadedAreaView& area) {
  std::string name(trimmed(area.id));
  // An id that is empty after trimming shows as (no id); a rigid area also gets a suffix.
  if (name.empty()) name = "(no id)";
  if (area.rigid) name += " (rigid)";
  return name;
}

std::string pileName(const PileGroupView& pile) { return "Pile " + std::to_string(pile.index); }

std::string totalText(const PointView& point, const PageData& page) {
  // Left unescaped: halo escapes it when drawing, and textExtent measures the raw text.
  return fixed(point.total, 3) + " " + page.units.settlement;
}

LabelPlan placeLabels(const PlanScale& s, const PageData& page, const MarkerSize& marker,
                      LabelLayout& layout) {
  LabelPlan plan;
  // take records a placed box's centre in taken, which labelObstacles later hands on to the
  // contour labels.
  auto take = [&](const LabelBox& box) {
    if (!layout.place(box)) return false;
    plan.taken.push_back({0.5 * (box.x0 + box.x1), 0.5 * (box.y0 + box.y1)});
    return true;
  };
  const double reach = marker.radius + marker.stroke;
  // Every marker is reserved before any text is placed, so no point's label covers another point's
  // marker.
  for (const PointView& point : page.points) {
    const double x = s.x(point.x);
    const double y = s.y(point.y);
    layout.reserve({x - reach, y - reach, x + reach, y + reach});
  }
  // Numbers stand two pixels clear of the ring's outer edge.
  const double gap = reach + 2;
  for (const PointView& point : page.points) {
    const double x = s.x(point.x);
    const double y = s.y(point.y);
    const std::string number = std::to_string(point.number);
    PointLabel label;
    // Tries right of the marker first and left only if the right is taken. A point whose number
    // fits on neither side gets no total either.
    for (TextAnchor anchor : {TextAnchor::kStart, TextAnchor::kEnd}) {
      const double at = anchor == TextAnchor::kStart ? x + gap : x - gap;
      if (take(textExtent(at, y + kNumberBaseline, number, kNumberSize, true, anchor))) {
        label = {true, false, anchor, at};
        break;
      }
    }
    plan.points.push_back(label);
  }
  for (std::size_t k = 0; k < page.points.size(); ++k) {
    PointLabel& label = plan.points[k];
    const double y = s.y(page.points[k].y);
    // The total reuses the number's x and anchor so the two lines align. It is tried only after
    // every number is placed, so numbers take priority over totals.
    label.total = label.number &&
                  take(textExtent(label.x, y + kTotalBaseline, totalText(page.points[k], page),
                                  kTotalSize, false, label.anchor));
  }
  // The width of the name plus a space and the loading, measured at the origin because only the
  // width matters.
  auto fullWidth = [](const std::string& name, const std::string& load) {
    const LabelBox nameBox = textExtent(0, 0, name, kNameSize, true, TextAnchor::kMiddle);
    const LabelBox loadBox = textExtent(0, 0, " " + load, kLoadSize, true, TextAnchor::kStart);
    return (nameBox.x1 - nameBox.x0) + (loadBox.x1 - loadBox.x0);
  };
  // First tries a box wide enough for name and loading together, centred on at with the name's
  // height, then the name alone, and returns the variant placed. The combined box is centred
  // because loadLabel draws both parts in one middle-anchored text.
  auto placeLoad = [&](PlanXY at, const std::string& name, const std::string& load) {
    const LabelBox nameBox = textExtent(at.x, at.y, name, kNameSize, true, TextAnchor::kMiddle);
    const double width = fullWidth(name, load);
    if (take({at.x - width / 2, nameBox.y0, at.x + width / 2, nameBox.y1})) return 2;
    return take(nameBox) ? 1 : 0;
  };
  // areaLabel and pileLabel get one entry per area and per pile, in page order; drawAreas reads
  // them by the same position.
  for (const LoadedAreaView& area : page.areas) {
    plan.areaLabel.push_back(
        placeLoad(areaLabelAt(s, area), areaName(area), loadText(area.load, page.units.pressure)));
  }
  for (const PileGroupView& pile : page.piles) {
    plan.pileLabel.push_back(
        placeLoad(pileLabelAt(s, pile), pileName(pile), loadText(pile.load, page.units.force)));
  }
  // A drawn load's label moves along its line as far as it must to stay in the plot: a long
  // load's runs to the plot's edge, and an outline may lie near it.
  const LabelBox frame = s.frame();
  for (const DrawnLoadView& drawn : page.drawnLoads) {
    const std::string name = drawnName(drawn);
    const std::string load = drawnLoadText(drawn, page.units);
    const double half = 0.5 * fullWidth(name, load);
    DrawnLabel label;
    // Candidates are tried in order, and the first that places any variant wins. A load with none
    // keeps variant 0 and draws no label.
    for (PlanXY at : drawnLabelCandidates(s, drawn.load)) {
      // Clamps the label's centre so its full width lies inside the frame. A frame narrower than
      // the label leaves the label against the left edge.
      at.x = std::max(frame.x0 + half, std::min(at.x, frame.x1 - half));
      if (const int variant = placeLoad(at, name, load)) {
        label = {variant, at};
        break;
      }
    }
    plan.drawnLabel.push_back(label);
  }
  return plan;
}

// Pixel positions that a contour label should keep clear of: the labels placed and the
// outlines of the areas.
std::vector<PlanXY> labelObstacles(const PlanScale& s, const PageData& page,
                                   const LabelPlan& labels) {
  // Obstacles are pixel points, not boxes; a contour label is judged by its distance to the
  // nearest of them.
  std::vector<PlanXY> obstacles = labels.taken;
  for (const LoadedAreaView& area : page.areas) {
    // Points along the outline, so that a label does not sit on it.
    if (area.shape == AreaShape::kCircle) {
      const double r = 0.5 * std::fabs(area.xLength);
      // A circle is sampled at 24 points, 15 degrees apart.
      for (int k = 0; k < 24; ++k) {
        const double angle = k * (2.0 * 3.14159265358979 / 24);
        obstacles.push_back({s.x(area.x + r * std::cos(angle)), s.y(area.y + r * std::sin(angle))});
      }
    } else {
      const std::vector<PlanXY> corners = rectangleCorners(area);
      // Each of the four edges gives 6 points, from its first corner up to but not including the
      // next, so 24 in all.
      for (std::size_t k = 0; k < 4; ++k) {
        const PlanXY& a = corners[k];
        const PlanXY& b = corners[(k + 1) % 4];
        for (int step = 0; step < 6; ++step) {
          const double t = step / 6.0;
          obstacles.push_back({s.x(a.x + t * (b.x - a.x)), s.y(a.y + t * (b.y - a.y))});
        }
      }
    }
  }
  return obstacles;
}

constexpr double kLabelClearance = 14;  // pixels; a label with less room is left out
constexpr double kIsoLabelSize = 10;

// A contour label: its text on a white ground, so that no line runs through it.
struct IsoLabel {
  PlanXY at;
  std::string text;
  // The text width plus 4 pixels of padding, used both for the layout box and for the white
  // ground.
  double width;
};

// Draws the lines into svg and returns their labels, to be drawn above the loads. Each line
// is labelled once, at the middle of its segment farthest from the labels and outlines
// already there, if that is far enough and its label fits the layout.
std::string drawIsoLines(std::string& svg, const PlanScale& s, const std::vector<IsoLine>& lines,
                         int decimals, const std::string& unit, std::vector<PlanXY> obstacles,
                         LabelLayout& layout) {
  // obstacles is taken by value because each label placed here is added to it.
  svg += "<g class=\"isolines\">";
  std::vector<IsoLabel> labels;
  for (const IsoLine& line : lines) {
    // A line with no segments gets neither a path nor a label.
    if (line.segments.empty()) continue;
    std::string d;
    std::vector<std::pair<double, PlanXY>> candidates;  // clearance, middle
    for (const IsoSegment& seg : line.segments) {
      d += 'M';
      d += px(s.x(seg.from.x));
      d += ' ';
      d += px(s.y(seg.from.y));
      d += 'L';
      d += px(s.x(seg.to.x));
      d += ' ';
      d += px(s.y(seg.to.y));
      const PlanXY mid{s.x(0.5 * (seg.from.x + seg.to.x)), s.y(0.5 * (seg.from.y + seg.to.y))};
      double clearance = 1e9;
      for (const PlanXY& o : obstacles) {
        // Horizontal distance counts half, because a label is wider than it is tall. An obstacle
        // 20 pixels to the side gives clearance 10 and rules the segment out; one 20 pixels above
        // gives 20 and keeps it.
        clearance = std::min(clearance, std::hypot(0.5 * (mid.x - o.x), mid.y - o.y));
      }
      if (clearance >= kLabelClearance) candidates.push_back({clearance, mid});
    }
    svg += "<path class=\"isoline\" d=\"" + d + "\"/>";
    // Farthest from the obstacles first; the stable sort keeps segment order among equal
    // clearances.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    const std::string text = fixed(line.level, decimals) + " " + unit;
    const LabelBox extent = textExtent(0, 0, text, kIsoLabelSize, false, TextAnchor::kMiddle);
    const double width = extent.x1 - extent.x0 + 4;
    for (const auto& [clearance, at] : candidates) {
      // A box 14 pixels tall, centred on the segment's middle. The first candidate the layout
      // accepts is used, and a line with none stays unlabelled.
      if (layout.place({at.x - width / 2, at.y - 7, at.x + width / 2, at.y + 7})) {
        labels.push_back({at, text, width});
        // Later lines keep clear of this label too.
        obstacles.push_back(at);
        break;
      }
    }
  }
  svg += "</g>";
  // The labels are returned instead of appended, so the caller can draw them above the loads. Each
  // is a white rounded ground 13 pixels tall under a text whose baseline sits 3.5 pixels below the
  // centre.
  std::string markup = "<g class=\"isoline-labels\">";
  for (const IsoLabel& label : labels) {
    markup += "<rect class=\"isoline-label-ground\" x=\"" + px(label.at.x - label.width / 2) +
              "\" y=\"" + px(label.at.y - 6.5) + "\" width=\"" + px(label.width) +
              "\" height=\"13\" rx=\"3\"/>";
    markup += "<text class=\"isoline-label\" x=\"" + px(label.at.x) + "\" y=\"" +
              px(label.at.y + 3.5) + "\" text-anchor=\"middle\">" + escaped(label.text) + "</text>";
  }
  return markup + "</g>";
}

void loadLabel(std::string& svg, PlanXY at, int variant, const std::string& name,
               const std::string& load) {
  // Variant 0 means no room was found. Variant 2 adds the loading as a tspan inside the same text,
  // so name and loading centre together, as placeLabels measured them.
  if (variant == 0) return;
  svg += "<text class=\"halo area-label\" x=\"" + px(at.x) + "\" y=\"" + px(at.y) +
         "\" text-anchor=\"middle\">" + escaped(name);
  if (variant == 2) svg += " <tspan class=\"area-load\">" + escaped(load) + "</tspan>";
  svg += "</text>";
}

// What the hover title of a rigid footing's area adds: its settlement and tilt.
std::string rigidTitle(const PageData& page, int area) {
  // area is the area's 1-based position, since drawAreas passes k + 1. An area for which
  // rigidFootingOf returns null adds nothing.
  const RigidFooting* footing = rigidFootingOf(page, area);
  if (footing == nullptr) return {};
  return "; rigid footing: settles " + fixed(footing->settlement, 3) + " " +
         escaped(page.units.settlement) + " at its centre, tilt " + tiltRatioText(*footing);
}

void drawAreas(std::string& svg, const PlanScale& s, const PageData& page,
               const LabelPlan& labels) {
  svg += "<g class=\"loads\">";
  for (std::size_t k = 0; k < page.areas.size(); ++k) {
    const LoadedAreaView& area = page.areas[k];
    const std::string id(trimmed(area.id));
    const bool circle = area.shape == AreaShape::kCircle;
    svg += "<g class=\"area\" data-shape=\"" + std::string(circle ? "circle" : "rectangle") +
           "\" data-id=\"" + escaped(id) + "\">";
    const std::string outline = areaOutlineOpening(s, area);
    // The same outline twice: a wide white halo first, then the dark line on top, so the outline
    // stands out over the bands.
    svg += outline + " class=\"area-halo\"/>" + outline +
           (area.rigid ? " class=\"area-outline rigid-outline\"/>" : " class=\"area-outline\"/>");
    loadLabel(svg, areaLabelAt(s, area), labels.areaLabel[k], areaName(area),
              loadText(area.load, page.units.pressure));
    const std::string unit = escaped(page.units.length);
    // A circle reports its diameter; a rectangle reports its two sides, with the × sign between
    // them, and its slope.
    const std::string size = circle ? "diameter " + fixed(area.xLength, 2)
                                    : fixed(area.xLength, 2) + " \u00d7 " + fixed(area.yLength, 2) +
                                          ", slope " + fixed(area.slope, 3);
    svg += "<title>Area " + escaped(id) + ": " + (circle ? "circle" : "rectangle") + " at (" +
           fixed(area.x, 2) + ", " + fixed(area.y, 2) + "), " + size + " " + unit + ", load " +
           escaped(loadText(area.load, page.units.pressure)) + " at depth " +
           fixed(area.elevation, 2) + " " + unit + rigidTitle(page, static_cast<int>(k + 1)) +
           "</title></g>";
  }
  for (std::size_t k = 0; k < page.piles.size(); ++k) {
    const PileGroupView& pile = page.piles[k];
    svg += "<g class=\"pile\" data-index=\"" + std::to_string(pile.index) + "\">";
    svg += pileOutline(s, pile);
    loadLabel(svg, pileLabelAt(s, pile), labels.pileLabel[k], pileName(pile),
              loadText(pile.load, page.units.force));
    svg += "<title>Pile group " + std::to_string(pile.index) + " at (" + fixed(pile.x, 2) + ", " +
           fixed(pile.y, 2) + "), footprint " + fixed(pile.xLength, 2) + " \u00d7 " +
           fixed(pile.yLength, 2) + ", load " + escaped(loadText(pile.load, page.units.force)) +
           ", top " + fixed(pile.topDepth, 2) + ", tip " + fixed(pile.tipDepth, 2) + " " +
           escaped(page.units.length) + "</title></g>";
  }
  svg += "</g>";
}

void drawDrawnLoads(std::string& svg, const PlanScale& s, const PageData& page,
                    const LabelPlan& labels) {
  // No group is emitted when there are no drawn loads.
  if (page.drawnLoads.empty()) return;
  svg += "<g class=\"drawn-loads\">";
  for (std::size_t k = 0; k < page.drawnLoads.size(); ++k) {
    const DrawnLoadView& drawn = page.drawnLoads[k];
    svg += "<g class=\"drawn-load\" data-kind=\"" + std::string(drawnKindName(drawn.load.kind)) +
           "\" data-id=\"" + escaped(trimmed(drawn.load.id)) + "\">";
    svg += drawnShape(s, drawn.load);
    // Uses the position found in placeLabels; variant 0 draws nothing.
    loadLabel(svg, labels.drawnLabel[k].at, labels.drawnLabel[k].variant, drawnName(drawn),
              drawnLoadText(drawn, page.units));
    svg += "<title>" + drawnTitle(drawn, page.units) + "</title></g>";
  }
  svg += "</g>";
}

// A ringed cross centred on (x, y).
std::string markerAt(double x, double y, const MarkerSize& marker) {
  // The cross's arms reach 0.6 of the radius, so they stay inside the ring.
  const double arm = 0.6 * marker.radius;
  return "<circle class=\"point-marker\" cx=\"" + px(x) + "\" cy=\"" + px(y) + "\" r=\"" +
         px2(marker.radius) + "\"/><path class=\"point-cross\" d=\"M" + px2(x - arm) + " " + px(y) +
         "h" + px2(2 * arm) + "M" + px(x) + " " + px2(y - arm) + "v" + px2(2 * arm) + "\"/>";
}

void drawPoints(std::string& svg, const PlanScale& s, const PageData& page, const LabelPlan& labels,
                const MarkerSize& marker) {
  // The stroke width is set once on the group, and every marker's ring and cross inherit it.
  svg += "<g class=\"points\" stroke-width=\"" + px2(marker.stroke) + "\">";
  for (std::size_t k = 0; k < page.points.size(); ++k) {
    const PointView& point = page.points[k];
    const PointLabel& label = labels.points[k];
    const double x = s.x(point.x);
    const double y = s.y(point.y);
    svg += "<g class=\"point\" data-number=\"" + std::to_string(point.number) + "\">";
    svg += markerAt(x, y, marker);
    if (label.number) {
      halo(svg, label.x, y + kNumberBaseline, std::to_string(point.number), "point-label",
           label.anchor);
    }
    if (label.total)
      halo(svg, label.x, y + kTotalBaseline, totalText(point, page), "point-total", label.anchor);
    svg += "<title>Point " + std::to_string(point.number) + " at (" + fixed(point.x, 2) + ", " +
           fixed(point.y, 2) + ") " + escaped(page.units.length) + ": total settlement " +
           fixed(point.total, 3) + " " + escaped(page.units.settlement) + "</title></g>";
  }
  svg += "</g>";
}

// The legend's entries, each a symbol 24 pixels wide with its label; the colour scale of the
// bands comes first, as a column beside the plot or as a row below it.
class Legend {
 public:
  // The legend's cursor starts 24 pixels right of the plot, level with its top, or below the plot,
  // under the tick labels and the axis title.
  Legend(std::string& svg, const PlanScale& s)
      : svg_(svg),
        below_(s.legendBelow),
        x_(below_ ? kLeft : kLeft + s.plotWidth + 24),
        y_(below_ ? kTop + s.plotHeight + kBottom + 6 : kTop) {}

  void colourScale(const std::vector<float>& levels, int decimals, const std::string& unit) {
    // Fewer than two levels make no band, so no scale is drawn.
    if (levels.size() < 2) return;
    svg_ += "<text class=\"legend-title\" x=\"" + px(x_) + "\" y=\"" + px(y_ + 4) +
            "\">Total settlement (" + escaped(unit) + ")</text>";
    y_ += 14;
    const int bands = static_cast<int>(levels.size()) - 1;
    if (below_) {
      // Lowest on the left; a level is written where its label clears the one before.
      const double w = std::min(48.0, (kWidth - kLeft - 16) / bands);
      double clearFrom = -1e9;
      for (int b = 0; b <= bands; ++b) {
        const double x = x_ + b * w;
        if (b < bands) {
          svg_ += "<rect class=\"legend-band\" x=\"" + px(x) + "\" y=\"" + px(y_) + "\" width=\"" +
                  px(w) + "\" height=\"14\" fill=\"" + bandColour(b, bands) + "\"/>";
        }
        const std::string label = fixed(levels[b], decimals);
        const LabelBox box = textExtent(x, y_ + 27, label, 11, false, TextAnchor::kMiddle);
        // A level's label is written only if its left edge clears the right edge of the last label
        // written; a skipped level is left bare.
        if (box.x0 >= clearFrom) {
          svg_ += "<text class=\"legend-label\" x=\"" + px(x) + "\" y=\"" + px(y_ + 27) +
                  "\" text-anchor=\"middle\">" + label + "</text>";
          clearFrom = box.x1;
        }
      }
      y_ += 38;
      return;
    }
    // Bands are at most 22 pixels tall and together fit within 260: 8 bands are 22 each, and 20
    // bands are 13.
    const double h = std::min(22.0, 260.0 / bands);
    // The highest band is at the top, each band labelled at its top with its upper level; the
    // lowest level follows under the last band.
    for (int b = bands - 1; b >= 0; --b) {
      svg_ += "<rect class=\"legend-band\" x=\"" + px(x_) + "\" y=\"" + px(y_) +
              "\" width=\"24\" height=\"" + px(h) + "\" fill=\"" + bandColour(b, bands) + "\"/>";
      svg_ += "<text class=\"legend-label\" x=\"" + px(x_ + 30) + "\" y=\"" + px(y_ + 4) + "\">" +
              fixed(levels[b + 1], decimals) + "</text>";
      y_ += h;
    }
    svg_ += "<text class=\"legend-label\" x=\"" + px(x_ + 30) + "\" y=\"" + px(y_ + 4) + "\">" +
            fixed(levels.front(), decimals) + "</text>";
    y_ += 22;
  }

  void pressureScale(const PressureSpan& span, const std::string& unit) {
    double height = 0;
    // pressureLegendSvg writes the height it used into height, which then moves the cursor down.
    svg_ += pressureLegendSvg(x_, y_, below_, span, unit, height);
    y_ += height;
  }

  // An entry whose symbol spans (x, y) to (x + 24, y + 16).
  template <typename Symbol>
  void entry(const Symbol& symbol, std::string_view label) {
    svg_ += symbol(x_, y_) + "<text class=\"legend-label\" x=\"" + px(x_ + 30) + "\" y=\"" +
            px(y_ + 11) + "\">" + escaped(label) + "</text>";
    // In a row the next entry starts 20 pixels after this label's measured end; in a column it
    // starts 22 pixels lower.
    if (below_) {
      const LabelBox box = textExtent(x_ + 30, 0, label, 11, false, TextAnchor::kStart);
      x_ = box.x1 + 20;
    } else {
      y_ += 22;
    }
  }

  // The lowest pixel the legend reaches.
  double bottom() const { return below_ ? y_ + 22 : y_; }

 private:
  std::string& svg_;
  bool below_;
  double x_, y_;
};

double drawLegend(std::string& svg, const PlanScale& s, const PageData& page,
                  const std::vector<float>& levels, int decimals) {
  // Entries appear only for what the page has, in a fixed order: colour scale, pressure scale,
  // areas, rigid footings, pile groups, drawn load kinds, points, then contour lines.
  svg += "<g class=\"legend\">";
  Legend legend(svg, s);
  legend.colourScale(levels, decimals, page.units.settlement);
  if (!page.rigidFootings.empty())
    legend.pressureScale(pressureSpan(page.rigidFootings), page.units.pressure);
  if (!page.areas.empty()) {
    legend.entry(
        [](double x, double y) {
          const std::string box =
              "x=\"" + px(x + 1) + "\" y=\"" + px(y + 2) + "\" width=\"22\" height=\"12\"/>";
          return "<rect class=\"area-halo\" " + box + "<rect class=\"area-outline\" " + box;
        },
        "loaded area");
  }
  if (!page.rigidFootings.empty()) {
    legend.entry(
        [](double x, double y) {
          const std::string box =
              "x=\"" + px(x + 1) + "\" y=\"" + px(y + 2) + "\" width=\"22\" height=\"12\"/>";
          return "<rect class=\"area-halo\" " + box +
                 "<rect class=\"area-outline rigid-outline\" " + box;
        },
        "rigid footing (arrow: tilt)");
  }
  if (!page.piles.empty()) {
    legend.entry(
        [](double x, double y) {
          return "<rect class=\"pile-outline\" x=\"" + px(x + 1) + "\" y=\"" + px(y + 2) +
                 "\" width=\"22\" height=\"12\"/>";
        },
        "pile group footprint");
  }
  // The drawn load kinds, in the order their entries appear.
  const std::pair<std::int32_t, std::string_view> drawnKinds[] = {
      {kPolygonLoad, "polygon load"},
      {kFillLoad, "fill"},
      {kExcavationLoad, "excavation (depth)"},
      {kStripLoad, "strip"},
      {kEmbankmentLoad, "embankment"}};
  for (const auto& [drawnKind, name] : drawnKinds) {
    if (!hasDrawnKind(page, drawnKind)) continue;
    const auto kind = drawnKind;  // Clang 14 captures no structured binding
    legend.entry([kind](double x, double y) { return drawnLegendSymbol(kind, x, y); }, name);
  }
  if (!page.points.empty()) {
    legend.entry(
        [](double x, double y) {
          // The sample marker always uses the largest size, radius 4 with stroke 1.5, whatever
          // size the plot's markers have.
          return "<g stroke-width=\"1.5\">" + markerAt(x + 12, y + 8, {4, 1.5}) + "</g>";
        },
        "settlement point");
  }
  // Matches colourScale's condition, so the contour line entry shows exactly when the bands do.
  if (levels.size() >= 2) {
    legend.entry(
        [](double x, double y) {
          return "<path class=\"isoline\" d=\"M" + px(x) + " " + px(y + 8) + "h24\"/>";
        },
        "contour line");
  }
  svg += "</g>";
  // Returned so that the figure's height can take in a legend that reaches below the plot.
  return legend.bottom();
}

}  // namespace

std::string planViewSvg(const PageData& page) {
  const PlanScale s = planScale(page);
  std::vector<float> levels;
  int decimals = 2;
  // Values come from the grid when it has any, and otherwise from the point field.
  const std::vector<float>& values = page.grid.empty() ? page.pointField.value : page.grid.value;
  if (!page.grid.empty() || !page.pointField.empty()) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    // A field with one value throughout gets no levels. It then has no bands, no contour lines, no
    // colour scale and no contour wording in the title.
    if (*high > *low) {
      levels = bandLevels(*low, *high, 8);
      // Decimals follow the width of the first band and are capped at 4.
      decimals = decimalsForStep(static_cast<double>(levels[1]) - levels[0]);
      decimals = std::min(decimals, 4);
    }
  }
  // The title's id is the one that the svg element's aria-labelledby names.
  std::string svg = "<title id=\"plan-title\">Plan view with settlement contours</title>";
  svg += "<text class=\"figure-title\" x=\"" + px(kLeft) + "\" y=\"22\">Plan view";
  if (!levels.empty()) svg += " and total settlement contours";
  svg += " (to scale, " + escaped(page.units.length) + ")</text>";
  // Defines the hatch pattern that the CSS rule for .pile-outline uses as its fill.
  svg +=
      "<defs><pattern id=\"pile-hatch\" width=\"6\" height=\"6\" "
      "patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\"><rect width=\"6\" "
      "height=\"6\" fill=\"#ffffff\" fill-opacity=\"0.55\"/><line x1=\"0\" y1=\"0\" "
      "x2=\"0\" y2=\"6\" stroke=\"#222\" stroke-width=\"1.4\"/></pattern></defs>";
  // The excavation hatch is defined only when an excavation is drawn.
  if (hasDrawnKind(page, kExcavationLoad)) svg += kExcavationHatchDefs;
  // Everything inside the plot is drawn in a group clipped to its frame, so bands and shapes that
  // reach past the frame are cut off. Axes and legend are drawn after the group closes.
  svg += "<clipPath id=\"plan-clip\"><rect x=\"" + px(kLeft) + "\" y=\"" + px(kTop) +
         "\" width=\"" + px(s.plotWidth) + "\" height=\"" + px(s.plotHeight) + "\"/></clipPath>";
  svg += "<g clip-path=\"url(#plan-clip)\">";
  const MarkerSize marker = markerSize(s, page);
  // One layout serves every text in the plot: point and load labels are placed first, and the
  // contour labels placed later must avoid them.
  LabelLayout layout(s.frame());
  // Labels are placed before anything is drawn, so the contour labels can treat them as obstacles.
  const LabelPlan labels = placeLabels(s, page, marker, layout);
  std::string isoLabels;
  if (!levels.empty()) {
    // Contour lines are drawn only at the inner levels, between the first and the last.
    const std::vector<float> inner(levels.begin() + 1, levels.end() - 1);
    const bool grid = !page.grid.empty();
    drawBands(svg, s, grid ? fillBands(page.grid, levels) : fillBands(page.pointField, levels));
    isoLabels =
        drawIsoLines(svg, s, grid ? isoLines(page.grid, inner) : isoLines(page.pointField, inner),
                     decimals, page.units.settlement, labelObstacles(s, page, labels), layout);
  }
  drawDrawnLoads(svg, s, page, labels);
  if (!page.rigidFootings.empty()) svg += contactCellsSvg(s, page);
  drawAreas(svg, s, page, labels);
  svg += tiltArrowsSvg(s, page);
  // Contour labels go above the loads but below the points.
  svg += isoLabels;
  drawPoints(svg, s, page, labels, marker);
  svg += "</g>";
  planAxes(svg, s, page.units.length);
  const double legendBottom = drawLegend(svg, s, page, levels, decimals);
  // The figure is tall enough for the plot with its bottom margin, or for the legend with 8 pixels
  // below it, whichever is more.
  const double height = std::max(kTop + s.plotHeight + kBottom, legendBottom + 8);
  // The viewBox width is fixed, so the figure scales to its container; role img with
  // aria-labelledby lets assistive tools read the title.
  return "<svg class=\"plan-view\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
         px(kWidth) + " " + px(height) + "\" role=\"img\" aria-labelledby=\"plan-title\">" + svg +
         "</svg>";
}

}  // namespace veldor::html
