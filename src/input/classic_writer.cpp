#include "input/classic_writer.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "input/problem_checks.h"
#include "model/capacities.h"
#include "model/problem_fields.h"
#include "veldor/veldor.h"

namespace veldor {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Builds the text, keeping the first value it cannot hold.
class Writer {
 public:
  std::string text;
  FirstRefusal refusal;

  // A text record: one line of its own.
  void line(const std::string& value, ItemKind kind, std::size_t position,
            const std::string& field) {
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
      refusal.refuse(kind, position, field, "",
                     "holds a line break or a NUL character, which a text record cannot hold");
    text += value;
    text += '\n';
  }

  // A number record: the values separated by blanks.
  void record(std::initializer_list<std::string> values) {
    bool first = true;
    for (const std::string& value : values) {
      if (!first) text += ' ';
      text += value;
      first = false;
    }
    text += '\n';
  }

  std::string number(float value, ItemKind kind, std::size_t position, std::string_view field) {
    char digits[32];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    if (!std::isfinite(value))
      refusal.refuse(kind, position, std::string(field), std::string(digits, end),
                     "is no finite number, which the input text cannot hold");
    return {digits, end};
  }

  // Refuses a list longer than the text holds.
  void capacity(std::string_view key, std::size_t count, std::int32_t most, std::string_view what) {
    if (count <= static_cast<std::size_t>(most)) return;
    refusal.refuse(ItemKind::kProblem, 0, std::string(key), std::to_string(count),
                   "is more than the " + std::to_string(most) + " " + std::string(what) +
                       " the input text holds");
  }
};

std::string whole(std::int32_t value) { return std::to_string(value); }

std::string shortest(double value) {
  char digits[32];
  return {digits, std::to_chars(digits, digits + sizeof digits, value).ptr};
}

// Refuses the first soil model or groundwater value the problem uses: the input text has no
// record for them, and written without them it would be another problem.
void refuseSoilAndWater(const Problem& problem, Writer& writer) {
  const auto refuse = [&](ItemKind kind, std::size_t position, std::string field,
                          std::string value) {
    writer.refusal.refuse(kind, position, std::move(field), std::move(value),
                          "is given, but the input text cannot hold the soil models and "
                          "groundwater; a JSON problem document holds them");
  };
  if (problem.groundwater != 0)
    refuse(ItemKind::kProblem, 0, "groundwater", whole(problem.groundwater));
  for (std::size_t j = 0; j < problem.layers.size(); ++j) {
    const LayerInput& layer = problem.layers[j];
    if (layer.saturatedUnitWeight != 0.0)
      refuse(ItemKind::kLayer, j, "saturated_unit_weight", shortest(layer.saturatedUnitWeight));
    if (layer.ownPiezometricLevel != 0)
      refuse(ItemKind::kLayer, j, "own_piezometric_level", whole(layer.ownPiezometricLevel));
  }
  for (std::size_t c = 0; c < problem.curves.size(); ++c)
    if (problem.curves[c].model != kCurveModel)
      refuse(ItemKind::kCurve, c, "model", whole(problem.curves[c].model));
}

// Refuses another stress method than Boussinesq's, rigid footings and drawn loads, which the
// input text cannot hold either.
void refuseDrawnLoads(const Problem& problem, Writer& writer) {
  if (problem.stressMethod != kBoussinesq)
    writer.refusal.refuse(ItemKind::kProblem, 0, "stress_method", whole(problem.stressMethod),
                          "is not Boussinesq's, but the input text cannot hold another stress "
                          "method; a JSON problem document holds it");
  for (std::size_t i = 0; i < problem.areas.size(); ++i)
    if (problem.areas[i].rigid != 0)
      writer.refusal.refuse(ItemKind::kArea, i, "rigid", whole(problem.areas[i].rigid),
                            "makes the area a rigid footing, which the input text cannot hold; a "
                            "JSON problem document holds it");
  if (!problem.drawnLoads.empty())
    writer.refusal.refuse(ItemKind::kLoad, 0, "kind", whole(problem.drawnLoads[0].kind),
                          "is a drawn load, which the input text cannot hold; a JSON problem "
                          "document holds it");
  if (problem.map)
    writer.refusal.refuse(ItemKind::kMap, 0, problem.map->kind == kMapList ? "points" : "grid", "",
                          "asks for a map, which the input text cannot hold; a JSON problem "
                          "document holds it");
}

bool asksNothingOfTime(const TimeRequest& time) {
  const TimeRequest none;
  return time.unit == none.unit && time.topDrainage == none.topDrainage &&
         time.baseDrainage == none.baseDrainage && time.firstTime == none.firstTime &&
         time.lastTime == none.lastTime && time.timeCount == none.timeCount &&
         time.endOfPrimaryDegree == none.endOfPrimaryDegree && time.times.empty() &&
         time.degrees.empty() && time.isochroneTimes.empty();
}

// Refuses the first value of time the problem gives: the time request, drains, plates, a
// soil's consolidation data, a load's timing.
void refuseTime(const Problem& problem, Writer& writer) {
  const auto refuse = [&](ItemKind kind, std::size_t position, std::string field,
                          std::string value) {
    writer.refusal.refuse(kind, position, std::move(field), std::move(value),
                          "is given, but the input text cannot hold settlement in time; a JSON "
                          "problem document holds it");
  };
  if (!asksNothingOfTime(problem.time))
    refuse(ItemKind::kTime, 0, "unit", whole(problem.time.unit));
  if (!problem.drains.empty())
    refuse(ItemKind::kDrain, 0, "pattern", whole(problem.drains[0].pattern));
  if (!problem.plates.empty()) refuse(ItemKind::kPlate, 0, "id", problem.plates[0].id);
  for (std::size_t c = 0; c < problem.curves.size(); ++c) {
    const CurveInput& curve = problem.curves[c];
    if (curve.consolidationCoefficient != 0.0)
      refuse(ItemKind::kCurve, c, "consolidation_coefficient",
             shortest(curve.consolidationCoefficient));
    if (curve.permeability != 0.0)
      refuse(ItemKind::kCurve, c, "permeability", shortest(curve.permeability));
    if (curve.freeDraining != 0)
      refuse(ItemKind::kCurve, c, "free_draining", whole(curve.freeDraining));
    if (curve.horizontalCoefficient != 0.0)
      refuse(ItemKind::kCurve, c, "horizontal_coefficient", shortest(curve.horizontalCoefficient));
    if (curve.secondaryForm != kNoSecondary || curve.secondaryIndex != 0.0)
      refuse(ItemKind::kCurve, c, "secondary_compression", whole(curve.secondaryForm));
  }
  for (std::size_t i = 0; i < problem.areas.size(); ++i)
    if (!(timingOf(problem.areas[i]) == LoadTiming{}))
      refuse(ItemKind::kArea, i, "applied", shortest(problem.areas[i].applied));
  for (std::size_t i = 0; i < problem.piles.size(); ++i)
    if (!(timingOf(problem.piles[i]) == LoadTiming{}))
      refuse(ItemKind::kPile, i, "applied", shortest(problem.piles[i].applied));
}

// Refuses distortion checks, which the input text has no records for.
void refuseDistortion(const Problem& problem, Writer& writer) {
  const DistortionRequest& request = problem.distortion;
  if (request.empty() && request.limits == DistortionLimits{}) return;
  writer.refusal.refuse(ItemKind::kProblem, 0, "distortion", "distortion checks",
                        "are given, but the input text cannot hold distortion checks; a JSON "
                        "problem document holds them");
}

void checkCapacities(const Problem& problem, Writer& writer) {
  writer.capacity("layers", problem.layers.size(), kMaxLayers, "layers");
  writer.capacity("curves", problem.curves.size(), kMaxCurves, "curves");
  writer.capacity("points", problem.points.size(), kMaxPoints, "settlement points");
  writer.capacity("areas", problem.areas.size() + problem.piles.size(), kMaxLoads,
                  "loaded areas and piles together");
  for (std::size_t c = 0; c < problem.curves.size(); ++c) {
    const std::size_t pairs = problem.curves[c].pairs.size();
    if (pairs > static_cast<std::size_t>(kMaxCurvePairs))
      writer.refusal.refuse(ItemKind::kCurve, c, "pairs", std::to_string(pairs) + " pairs",
                            "is more than the " + std::to_string(kMaxCurvePairs) +
                                " pairs a curve of the input text holds");
  }
  // The reader stops on these before the end of the problem, so the text would not hold it.
  for (const Issue& issue : checkProblem(problem)) {
    if (issue.status == VELDOR_STATUS_ZERO_CURVE_PRESSURE) continue;
    writer.refusal.refuse(
        issue.kind, static_cast<std::size_t>(issue.index > 0 ? issue.index - 1 : 0), issue.field,
        issue.value, issue.message + "; the input text's reader stops on it");
  }
  if (problem.title[0].starts_with(kByteOrderMark))
    writer.refusal.refuse(ItemKind::kProblem, 0, "title/0", "",
                          "opens with a UTF-8 byte-order mark, which the reader skips");
}

void writeCurve(const CurveInput& curve, std::size_t c, Writer& writer) {
  writer.record({whole(curve.number), std::to_string(curve.pairs.size())});
  writer.line(curve.title, ItemKind::kCurve, c, "title");
  if (curve.pairs.empty()) {
    writer.record({writer.number(curve.slopePercent, ItemKind::kCurve, c, "slope_percent")});
    return;
  }
  for (std::size_t k = 0; k < curve.pairs.size(); ++k) {
    const std::string field = "pairs/" + std::to_string(k + 1) + "/";
    writer.record(
        {writer.number(curve.pairs[k].strainPercent, ItemKind::kCurve, c, field + "strain_percent"),
         writer.number(curve.pairs[k].pressure, ItemKind::kCurve, c, field + "pressure")});
  }
}

}  // namespace

std::variant<std::string, Issue> writeClassicText(const Problem& problem) {
  Writer writer;
  refuseSoilAndWater(problem, writer);
  refuseDrawnLoads(problem, writer);
  refuseTime(problem, writer);
  refuseDistortion(problem, writer);
  checkCapacities(problem, writer);
  for (std::size_t line = 0; line < problem.title.size(); ++line)
    writer.line(problem.title[line], ItemKind::kProblem, 0, "title/" + std::to_string(line));
  writer.record({whole(problem.unitSystem)});
  writer.record({std::to_string(problem.layers.size()), std::to_string(problem.curves.size()),
                 std::to_string(problem.points.size()), std::to_string(problem.areas.size())});
  for (std::size_t j = 0; j < problem.layers.size(); ++j) {
    const LayerInput& layer = problem.layers[j];
    const ItemKind kind = ItemKind::kLayer;
    writer.record({whole(layer.number),
                   writer.number(layer.depthToBottom, kind, j, "depth_to_bottom"),
                   writer.number(layer.unitWeight, kind, j, "unit_weight"), whole(layer.curveIndex),
                   writer.number(layer.thicknessFactor, kind, j, "thickness_factor")});
  }
  for (std::size_t c = 0; c < problem.curves.size(); ++c) writeCurve(problem.curves[c], c, writer);
  for (std::size_t p = 0; p < problem.points.size(); ++p) {
    const PointInput& point = problem.points[p];
    const ItemKind kind = ItemKind::kPoint;
    writer.record({whole(point.number), writer.number(point.x, kind, p, "x"),
                   writer.number(point.y, kind, p, "y"), whole(point.startLayer)});
  }
  for (std::size_t i = 0; i < problem.areas.size(); ++i) {
    const AreaInput& area = problem.areas[i];
    const ItemKind kind = ItemKind::kArea;
    writer.line(area.id, kind, i, "id");
    writer.record(
        {whole(area.shape), writer.number(area.x, kind, i, "x"),
         writer.number(area.y, kind, i, "y"), writer.number(area.xLength, kind, i, "x_length"),
         writer.number(area.yLength, kind, i, "y_length"),
         writer.number(area.slope, kind, i, "slope"), writer.number(area.load, kind, i, "loading"),
         writer.number(area.elevation, kind, i, "elevation")});
  }
  writer.record({std::to_string(problem.piles.size())});
  writer.record({whole(problem.pileLoadDepthMode)});
  for (std::size_t j = 0; j < problem.piles.size(); ++j) {
    const PileInput& pile = problem.piles[j];
    const ItemKind kind = ItemKind::kPile;
    writer.record({whole(pile.number), writer.number(pile.x, kind, j, "x"),
                   writer.number(pile.y, kind, j, "y"),
                   writer.number(pile.xLength, kind, j, "x_length"),
                   writer.number(pile.yLength, kind, j, "y_length"),
                   writer.number(pile.elevation, kind, j, "elevation"),
                   writer.number(pile.topDepth, kind, j, "top_depth"),
                   writer.number(pile.tipDepth, kind, j, "tip_depth"),
                   writer.number(pile.load, kind, j, "load")});
  }
  if (writer.refusal.issue) return std::move(*writer.refusal.issue);
  return std::move(writer.text);
}

}  // namespace veldor
