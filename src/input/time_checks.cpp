#include "input/time_checks.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>

#include "input/soil_profile.h"
#include "model/value_text.h"
#include "veldor/veldor.h"

namespace veldor {

namespace {

// The issues of one item, by its 0-based position (the time request is item 0).
class TimeChecks {
 public:
  TimeChecks(std::vector<Issue>& issues, ItemKind kind, std::size_t position)
      : issues_(issues),
        kind_(kind),
        index_(kind == ItemKind::kTime ? 0 : static_cast<std::int32_t>(position + 1)) {}

  void add(std::string field, std::string value, std::string message) {
    issues_.push_back({VELDOR_STATUS_INPUT_OUT_OF_RANGE, kind_, index_, std::move(field),
                       std::move(value), std::move(message)});
  }
  // A value that must be finite and at least `low` (above it when `strict`).
  bool atLeast(const std::string& field, double value, double low, bool strict, const char* words) {
    if (std::isfinite(value) && (strict ? value > low : value >= low)) return true;
    add(field, valueText(value), std::string("is not ") + words);
    return false;
  }
  void oneOf(const std::string& field, std::int32_t value, std::int32_t first, std::int32_t last,
             const char* words) {
    if (value < first || value > last) add(field, valueText(value), words);
  }

 private:
  std::vector<Issue>& issues_;
  ItemKind kind_;
  std::int32_t index_;
};

void checkIncreasing(TimeChecks& checks, const std::vector<double>& values, const char* key,
                     double low, bool strict, const char* words) {
  for (std::size_t k = 0; k < values.size(); ++k) {
    const std::string field = std::string(key) + "/" + std::to_string(k);
    if (!checks.atLeast(field, values[k], low, strict, words)) return;
    if (k > 0 && !(values[k] > values[k - 1])) {
      checks.add(field, valueText(values[k]),
                 "is not above the one before it, " + valueText(values[k - 1]) +
                     ": the values must increase");
      return;
    }
  }
}

void checkRequest(const TimeRequest& time, std::vector<Issue>& issues) {
  TimeChecks checks(issues, ItemKind::kTime, 0);
  checks.oneOf("unit", time.unit, kDays, kYears, "is neither 0 (day) nor 1 (year)");
  checks.oneOf("top_drainage", time.topDrainage, kOpenFace, kClosedFace,
               "is neither 1 (open) nor 2 (closed)");
  checks.oneOf("base_drainage", time.baseDrainage, kOpenFace, kClosedFace,
               "is neither 1 (open) nor 2 (closed)");
  const auto checkCount = [&](const std::vector<double>& values, const char* key,
                              std::size_t most) {
    if (values.size() > most)
      checks.add(key, std::to_string(values.size()) + " values",
                 "holds more than the " + std::to_string(most) + " it may have");
  };
  checkCount(time.times, "times", kMostSeriesTimes);
  checkCount(time.isochroneTimes, "isochrone_times", kMostAskedValues);
  checkCount(time.degrees, "degrees", kMostAskedValues);
  checkIncreasing(checks, time.times, "times", 0.0, false, "a time of 0 or more");
  checkIncreasing(checks, time.isochroneTimes, "isochrone_times", 0.0, false,
                  "a time of 0 or more");
  for (std::size_t k = 0; k < time.degrees.size(); ++k) {
    const double degree = time.degrees[k];
    if (!(degree > 0.0 && degree < 1.0))
      checks.add("degrees/" + std::to_string(k), valueText(degree),
                 "is not a degree of consolidation above 0 and below 1");
  }
  if (time.timeCount < 0 || time.timeCount > kMostSeriesTimes)
    checks.add("time_count", valueText(time.timeCount),
               "is not from 0 to " + valueText(kMostSeriesTimes));
  if (time.timeCount > 0 &&
      checks.atLeast("first_time", time.firstTime, 0.0, true, "a time above 0") &&
      time.timeCount > 1 && !(time.lastTime > time.firstTime))
    checks.add("last_time", valueText(time.lastTime),
               "is not above the first time, " + valueText(time.firstTime));
  if (!(time.endOfPrimaryDegree > 0.0 && time.endOfPrimaryDegree < 1.0))
    checks.add("end_of_primary_degree", valueText(time.endOfPrimaryDegree),
               "is not a degree of consolidation above 0 and below 1");
}

template <typename Load>
void checkTiming(const std::vector<Load>& loads, ItemKind kind, std::vector<Issue>& issues) {
  for (std::size_t i = 0; i < loads.size(); ++i) {
    const LoadTiming timing = timingOf(loads[i]);
    if (timing == LoadTiming{}) continue;
    TimeChecks checks(issues, kind, i);
    if (!checks.atLeast("applied", timing.applied, 0.0, false,
                        "a time of 0 or more: a stage cannot begin before time zero"))
      continue;
    if (!checks.atLeast("construction_period", timing.constructionPeriod, 0.0, false,
                        "a period of 0 or more"))
      continue;
    if (timing.removed == 0.0) continue;
    const double full = timing.applied + timing.constructionPeriod;
    if (!(timing.removed >= full && timing.removed > 0.0))
      checks.add(
          "removed", valueText(timing.removed),
          "is before the load is fully applied at " + valueText(full) + " (0 leaves it in place)");
    else
      checks.atLeast("removal_period", timing.removalPeriod, 0.0, false, "a period of 0 or more");
  }
}

void checkSoils(const Problem& problem, std::vector<Issue>& issues) {
  const bool asked = asksForTime(problem.time);
  for (std::size_t c = 0; c < problem.curves.size(); ++c) {
    const CurveInput& soil = problem.curves[c];
    TimeChecks checks(issues, ItemKind::kCurve, c);
    const bool rates = checks.atLeast("consolidation_coefficient", soil.consolidationCoefficient,
                                      0.0, false, "0 or more") &&
                       checks.atLeast("permeability", soil.permeability, 0.0, false, "0 or more");
    checks.atLeast("horizontal_coefficient", soil.horizontalCoefficient, 0.0, false, "0 or more");
    checks.oneOf("free_draining", soil.freeDraining, 0, 1, "is neither 0 nor 1");
    checks.oneOf("secondary_compression", soil.secondaryForm, kNoSecondary, kStrainSecondary,
                 "is not 0 (none), 1 (void ratio) or 2 (strain)");
    if (soil.secondaryForm != kNoSecondary) {
      checks.atLeast("secondary_index", soil.secondaryIndex, 0.0, false, "0 or more");
      if (soil.secondaryForm == kVoidRatioSecondary)
        checks.atLeast("void_ratio", soil.voidRatio, 0.0, true,
                       "above 0, which the void-ratio form of secondary compression needs");
      if (soil.freeDraining == 1)
        checks.add("secondary_compression", valueText(soil.secondaryForm),
                   "is given for a free-draining soil, which has no end of primary "
                   "consolidation to start from");
    }
    if (!asked || !rates || soil.freeDraining != 0) continue;
    if (soil.consolidationCoefficient > 0.0 || soil.permeability > 0.0) continue;
    bool used = false;
    for (const LayerInput& layer : problem.layers)
      used = used || layer.curveIndex == static_cast<std::int32_t>(c + 1);
    if (used)
      checks.add("consolidation_coefficient", valueText(soil.consolidationCoefficient),
                 "is not above 0, nor is the permeability: a layer of this consolidating soil "
                 "needs one of them when times are asked (or mark the soil free-draining)");
  }
}

bool freeDrainingLayer(const Problem& problem, std::int32_t layer) {
  const std::int32_t curve = problem.layers[static_cast<std::size_t>(layer - 1)].curveIndex;
  return curve >= 1 && static_cast<std::size_t>(curve) <= problem.curves.size() &&
         problem.curves[static_cast<std::size_t>(curve - 1)].freeDraining == 1;
}

// The depth of a layer's top, and of its bottom, as the profile reads them.
double topOf(const Problem& problem, std::int32_t layer) {
  return layer > 1 ? static_cast<double>(
                         problem.layers[static_cast<std::size_t>(layer - 2)].depthToBottom)
                   : 0.0;
}
double bottomOf(const Problem& problem, std::int32_t layer) {
  return static_cast<double>(problem.layers[static_cast<std::size_t>(layer - 1)].depthToBottom);
}

// Whether the profile cuts a layer into sublayers; a thinner one is no part of it.
bool inProfile(const Problem& problem, std::size_t j) {
  const float top = j > 0 ? problem.layers[j - 1].depthToBottom : 0.0f;
  return sublayerSlices(problem.layers[j].depthToBottom - top) > 0.0f;
}

// A run of consolidating layers drains through an open face of the profile or a free-draining
// layer beside it; with both faces closed, only a profile without a free-draining layer has a
// run that touches neither.
void checkDrainageFaces(const Problem& problem, std::vector<Issue>& issues) {
  const TimeRequest& time = problem.time;
  if (!asksForTime(time) || time.topDrainage != kClosedFace || time.baseDrainage != kClosedFace)
    return;
  std::int32_t first = 0;
  std::int32_t last = 0;
  for (std::size_t j = 0; j < problem.layers.size(); ++j) {
    if (!inProfile(problem, j)) continue;
    const auto layer = static_cast<std::int32_t>(j + 1);
    if (freeDrainingLayer(problem, layer)) return;
    if (first == 0) first = layer;
    last = layer;
  }
  if (first > 0) issues.push_back(undrainedLayersIssue(first, last));
}

// d_e/s, the influence diameter of a drain over the spacing of its pattern: sqrt(4/pi) for a
// square, sqrt(2 sqrt(3)/pi) for a triangle, the ratios of the time pass's unit cell.
double influenceRatio(std::int32_t pattern) {
  return pattern == kSquarePattern ? 1.12837916709551257390 : 1.05007513580866397878;
}

void checkDrains(const Problem& problem, std::vector<Issue>& issues) {
  const auto layers = static_cast<std::int32_t>(problem.layers.size());
  for (std::size_t i = 0; i < problem.drains.size(); ++i) {
    const DrainInput& drain = problem.drains[i];
    TimeChecks checks(issues, ItemKind::kDrain, i);
    if (drain.id.size() > kDrainIdLength)
      checks.add("id", drain.id,
                 "is " + std::to_string(drain.id.size()) + " characters long, more than the " +
                     std::to_string(kDrainIdLength) + " it may have");
    checks.oneOf("pattern", drain.pattern, kSquarePattern, kTriangularPattern,
                 "is neither 1 (square) nor 2 (triangular)");
    const bool sizes = checks.atLeast("diameter", drain.diameter, 0.0, true, "above 0") &&
                       checks.atLeast("spacing", drain.spacing, 0.0, true, "above 0") &&
                       checks.atLeast("smear_ratio", drain.smearRatio, 1.0, false, "1 or more");
    if (sizes && !(drain.spacing > drain.diameter)) {
      checks.add("spacing", valueText(drain.spacing),
                 "is not above the drain's diameter, " + valueText(drain.diameter));
    } else if (sizes && (drain.pattern == kSquarePattern || drain.pattern == kTriangularPattern)) {
      const double smeared = drain.smearRatio * drain.diameter;
      const double cell = influenceRatio(drain.pattern) * drain.spacing;
      if (!(smeared < cell))
        checks.add("smear_ratio", valueText(drain.smearRatio),
                   "makes a smear zone " + valueText(smeared) +
                       " across, which fills the drain's cell of influence diameter " +
                       valueText(cell) + " at this spacing and pattern");
    }
    checks.atLeast("permeability_ratio", drain.permeabilityRatio, 1.0, false, "1 or more");
    checks.atLeast("discharge_capacity", drain.dischargeCapacity, 0.0, false, "0 or more");
    if (drain.firstLayer < 1 || drain.firstLayer > layers) {
      checks.add("first_layer", valueText(drain.firstLayer),
                 "names no layer: the problem has " + std::to_string(layers));
      continue;
    }
    if (drain.lastLayer < drain.firstLayer || drain.lastLayer > layers) {
      checks.add("last_layer", valueText(drain.lastLayer),
                 "is not a layer from the first layer, " + valueText(drain.firstLayer) +
                     ", to the last, " + std::to_string(layers));
      continue;
    }
    for (std::int32_t layer = drain.firstLayer; layer <= drain.lastLayer; ++layer) {
      if (!freeDrainingLayer(problem, layer)) continue;
      checks.add(layer == drain.firstLayer ? "first_layer" : "last_layer", valueText(layer),
                 "puts drains in layer " + valueText(layer) +
                     ", whose soil is free-draining: drains serve consolidating layers");
      break;
    }
    const double top = topOf(problem, drain.firstLayer);
    const double bottom = bottomOf(problem, drain.lastLayer);
    if (drain.dischargeCapacity > 0.0 && !(bottom - top > 0.0 && std::isfinite(bottom - top)))
      checks.add("discharge_capacity", valueText(drain.dischargeCapacity),
                 "gives the drains a well resistance, which needs their length, but layers " +
                     valueText(drain.firstLayer) + " to " + valueText(drain.lastLayer) +
                     " span none (from depth " + valueText(top) + " to " + valueText(bottom) +
                     "): give 0 for no well resistance or correct the layers' depths");
  }
}

// The rigid footings of a problem are solved together, so the time pass loads them as one.
void checkRigidTiming(const Problem& problem, std::vector<Issue>& issues) {
  if (!asksForTime(problem.time)) return;
  std::size_t first = problem.areas.size();
  for (std::size_t i = 0; i < problem.areas.size(); ++i) {
    if (problem.areas[i].rigid != 1) continue;
    if (first == problem.areas.size()) {
      first = i;
      continue;
    }
    const LoadTiming shared = timingOf(problem.areas[first]);
    const LoadTiming own = timingOf(problem.areas[i]);
    if (own == shared) continue;
    const std::pair<const char*, double> fields[] = {
        {"applied", own.applied},
        {"construction_period", own.constructionPeriod},
        {"removed", own.removed},
        {"removal_period", own.removalPeriod}};
    const double sharedValues[] = {shared.applied, shared.constructionPeriod, shared.removed,
                                   shared.removalPeriod};
    std::size_t k = 0;
    while (k + 1 < std::size(fields) && fields[k].second == sharedValues[k]) ++k;
    TimeChecks(issues, ItemKind::kArea, i)
        .add(fields[k].first, valueText(fields[k].second),
             "differs from the " + valueText(sharedValues[k]) + " of rigid footing area " +
                 std::to_string(first + 1) +
                 ": the rigid footings of a problem are solved together and must share one "
                 "timing");
  }
}

}  // namespace

Issue undrainedLayersIssue(std::int32_t firstLayer, std::int32_t lastLayer) {
  const bool one = firstLayer == lastLayer;
  std::string message = one ? "leaves layer " : "leaves layers ";
  message.append(valueText(firstLayer));
  if (!one) message.append(" to ").append(valueText(lastLayer));
  message
      .append(
          " with no face to drain through: the ground surface is closed too and no "
          "free-draining layer touches ")
      .append(one ? "it, so its" : "them, so their")
      .append(
          " excess pore pressure would never dissipate (open a face or mark a soil "
          "free-draining)");
  return {VELDOR_STATUS_INPUT_OUT_OF_RANGE,
          ItemKind::kTime,
          0,
          "base_drainage",
          "closed",
          std::move(message)};
}

std::vector<Issue> timeIssues(const Problem& problem) {
  std::vector<Issue> issues;
  checkRequest(problem.time, issues);
  checkDrainageFaces(problem, issues);
  checkTiming(problem.areas, ItemKind::kArea, issues);
  checkTiming(problem.piles, ItemKind::kPile, issues);
  checkTiming(problem.drawnLoads, ItemKind::kLoad, issues);
  checkRigidTiming(problem, issues);
  checkSoils(problem, issues);
  checkDrains(problem, issues);
  return issues;
}

}  // namespace veldor
