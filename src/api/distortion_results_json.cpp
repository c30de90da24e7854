/*
 * Turns the outcome of a run's distortion checks into an ordered JSON object: an "error" object
 * built from the issue, or the four arrays "pairs", "lines", "footprints" and "worst". One helper
 * renders each kind of check. judgedJson writes the judged values of all of them, and stepsJson
 * writes spans and sides. Every double goes through number, so an infinite or NaN value is written
 * as null. Indices held in the results are zero-based; they are written as the check's own point
 * numbers or as one-based positions. Each worst entry refers back to its check by kind and index,
 * and idOf looks up that check's id in the same results.
 */
#include "api/distortion_results_json.h"

#include <cmath>
#include <cstddef>
#include <string_view>

namespace veldor::api {

namespace {

using json = nlohmann::ordered_json;
using namespace veldor::distortion;

// A double, or null for an infinity or NaN, which JSON cannot hold.
json number(double value) { return std::isfinite(value) ? json(value) : json(nullptr); }

// A judgement without a limit writes both limit and ratio as null, whatever ratio holds, so a
// reader can tell "not judged" from a ratio of zero. An empty criterion is written as null;
// exceeds is written as it stands.
json judgedJson(const Judged& judged) {
  return {{"value", number(judged.value)},
          {"limit", judged.limit ? number(*judged.limit) : json(nullptr)},
          {"criterion", judged.criterion.empty() ? json(nullptr) : json(judged.criterion)},
          {"ratio", judged.limit ? number(judged.ratio) : json(nullptr)},
          {"exceeds", judged.exceeds}};
}

// The spans of a line or the sides of a footprint, each joining point k to the next (the
// last side of a footprint back to its first point).
json stepsJson(const std::vector<PairDistortion>& steps, const std::vector<std::int32_t>& points) {
  json list = json::array();
  // Step k joins points[k] to points[(k + 1) % size]. For a line of 4 points and 3 spans, k = 2
  // joins points[2] to points[3] and the modulo never wraps. For a footprint of 4 points and 4
  // sides, k = 3 wraps to points[0] and closes the outline. The points list must have at least as
  // many entries as there are steps.
  for (std::size_t k = 0; k < steps.size(); ++k) {
    list.push_back({{"points", {points[k], points[(k + 1) % points.size()]}},
                    {"differential", number(steps[k].differential)},
                    {"distance", number(steps[k].distance)},
                    {"angular_distortion", number(steps[k].angularDistortion)}});
  }
  return list;
}

json deflectionJson(const Deflection& deflection, const std::vector<std::int32_t>& points,
                    const Judged& judged) {
  // deflection.point indexes the line's points, and index 0 is taken to mean no point, which is
  // written as null. The judgement comes from the check, not from the deflection.
  return {{"point", deflection.point == 0 ? json(nullptr) : json(points[deflection.point])},
          {"displacement", number(deflection.displacement)},
          {"relative_deflection", judgedJson(judged)}};
}

// Only the angular distortion of a pair is judged; differential and distance are written as plain
// numbers. An empty tiltOf is written as null.
json pairJson(const PairCheck& pair) {
  return {{"id", pair.id},
          {"points", pair.points},
          {"tilt_of", pair.tiltOf.empty() ? json(nullptr) : json(pair.tiltOf)},
          {"differential", number(pair.distortion.differential)},
          {"distance", number(pair.distortion.distance)},
          {"angular_distortion", judgedJson(pair.angularDistortion)}};
}

// worstSpan is a zero-based span index and is written one-based, so 0 becomes span 1 in the
// document.
json lineJson(const LineCheck& line) {
  const LineDistortion& made = line.distortion;
  return {{"id", line.id},
          {"points", line.points},
          {"length", number(made.length)},
          {"spans", stepsJson(made.spans, line.points)},
          {"worst_span", made.worstSpan + 1},
          {"angular_distortion", judgedJson(line.angularDistortion)},
          {"sagging", deflectionJson(made.sagging, line.points, line.sagging)},
          {"hogging", deflectionJson(made.hogging, line.points, line.hogging)}};
}

// largestResidual indexes both the footprint's points and the residuals, which gives the point
// number and its residual together. worstSide is written one-based, as worstSpan is for lines.
json footprintJson(const FootprintCheck& footprint) {
  const FootprintDistortion& made = footprint.distortion;
  json residuals = json::array();
  for (const double residual : made.residuals) residuals.push_back(number(residual));
  return {{"id", footprint.id},
          {"points", footprint.points},
          {"intercept", number(made.intercept)},
          {"tilt_x", number(made.tilt.alongX)},
          {"tilt_y", number(made.tilt.alongY)},
          {"tilt", number(made.tiltMagnitude)},
          {"steepest_x", number(made.steepestX)},
          {"steepest_y", number(made.steepestY)},
          {"residuals", residuals},
          {"largest_residual",
           {{"point", footprint.points[footprint.largestResidual]},
            {"residual", number(made.residuals[footprint.largestResidual])}}},
          {"sides", stepsJson(made.sides, footprint.points)},
          {"worst_side", made.worstSide + 1},
          {"angular_distortion", judgedJson(footprint.angularDistortion)}};
}

// Any kind that is neither pair nor line is named "footprint".
std::string_view kindName(CheckKind kind) {
  switch (kind) {
    case CheckKind::kPair:
      return "pair";
    case CheckKind::kLine:
      return "line";
    default:
      return "footprint";
  }
}

// Any measure that is neither angular distortion nor sagging is named "hogging".
std::string_view measureName(JudgedMeasure measure) {
  switch (measure) {
    case JudgedMeasure::kAngularDistortion:
      return "angular_distortion";
    case JudgedMeasure::kSagging:
      return "sagging";
    default:
      return "hogging";
  }
}

// over.check indexes the vector of its own kind. The returned reference points into results, so
// results must outlive its use.
const std::string& idOf(const DistortionResults& results, const Exceedance& over) {
  switch (over.kind) {
    case CheckKind::kPair:
      return results.pairs[over.check].id;
    case CheckKind::kLine:
      return results.lines[over.check].id;
    default:
      return results.footprints[over.check].id;
  }
}

}  // namespace

json distortionResultsJson(const std::variant<DistortionResults, Issue>& outcome) {
  // An issue replaces the whole results object; no partial arrays are written beside it.
  if (const auto* issue = std::get_if<Issue>(&outcome)) {
    return {{"error",
             {{"status", issue->status},
              {"field", issue->field},
              {"value", issue->value},
              {"message", issue->message}}}};
  }
  const DistortionResults& results = std::get<DistortionResults>(outcome);
  json pairs = json::array();
  for (const PairCheck& pair : results.pairs) pairs.push_back(pairJson(pair));
  json lines = json::array();
  for (const LineCheck& line : results.lines) lines.push_back(lineJson(line));
  json footprints = json::array();
  for (const FootprintCheck& footprint : results.footprints)
    footprints.push_back(footprintJson(footprint));
  json worst = json::array();
  // Here limit and ratio are always numbers, unlike in judgedJson, because an exceedance needs a
  // limit to exist at all.
  for (const Exceedance& over : results.worst) {
    worst.push_back({{"kind", kindName(over.kind)},
                     {"id", idOf(results, over)},
                     {"measure", measureName(over.measure)},
                     {"points", over.points},
                     {"value", number(over.value)},
                     {"limit", number(over.limit)},
                     {"ratio", number(over.ratio)}});
  }
  // ordered_json keeps the keys in this order in the text.
  return {{"pairs", pairs}, {"lines", lines}, {"footprints", footprints}, {"worst", worst}};
}

}  // namespace veldor::api
