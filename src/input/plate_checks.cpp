#include "input/plate_checks.h"

#include <cmath>
#include <string>
#include <utility>

#include "model/value_text.h"
#include "veldor/veldor.h"

namespace veldor {

namespace {

class PlateChecks {
 public:
  PlateChecks(std::vector<Issue>& issues, std::size_t position)
      : issues_(issues), index_(static_cast<std::int32_t>(position + 1)) {}

  void add(std::string field, std::string value, std::string message) {
    issues_.push_back({VELDOR_STATUS_INPUT_OUT_OF_RANGE, ItemKind::kPlate, index_, std::move(field),
                       std::move(value), std::move(message)});
  }
  bool notNegative(const char* field, double value, const char* words) {
    if (std::isfinite(value) && value >= 0.0) return true;
    add(field, valueText(value), std::string("is not ") + words);
    return false;
  }
  bool flag(const char* field, std::int32_t value) {
    if (value == 0 || value == 1) return true;
    add(field, valueText(value), "is neither 0 nor 1");
    return false;
  }

 private:
  std::vector<Issue>& issues_;
  std::int32_t index_;
};

void checkReadings(PlateChecks& checks, const std::vector<PlateReading>& readings) {
  if (readings.size() < 2) {
    checks.add("readings", std::to_string(readings.size()) + " readings",
               "holds fewer than the two readings a plate needs");
    return;
  }
  if (readings.size() > kMostReadings) {
    checks.add("readings", std::to_string(readings.size()) + " readings",
               "holds more than the " + std::to_string(kMostReadings) + " a plate may have");
    return;
  }
  for (std::size_t k = 0; k < readings.size(); ++k) {
    const std::string at = "readings/" + std::to_string(k);
    const PlateReading& reading = readings[k];
    if (!(std::isfinite(reading.time) && reading.time >= 0.0)) {
      checks.add(at + "/0", valueText(reading.time), "is not a time of 0 or more");
      return;
    }
    if (k > 0 && !(reading.time > readings[k - 1].time)) {
      checks.add(at + "/0", valueText(reading.time),
                 "is not after the reading before it, at " + valueText(readings[k - 1].time) +
                     ": the readings' times must increase");
      return;
    }
    if (!std::isfinite(reading.settlement)) {
      checks.add(at + "/1", valueText(reading.settlement), "is not a finite settlement");
      return;
    }
  }
}

bool usedByLayer(const Problem& problem, std::int32_t curve) {
  for (const LayerInput& layer : problem.layers)
    if (layer.curveIndex == curve) return true;
  return false;
}

void checkFit(PlateChecks& checks, const Problem& problem, const PlateInput& plate) {
  const bool flags = checks.flag("fit_rate", plate.fitRate) &&
                     checks.flag("fit_compressibility", plate.fitCompressibility);
  if (!flags) return;
  const std::int32_t fitted = plate.fitRate + plate.fitCompressibility;
  const auto curves = static_cast<std::int32_t>(problem.curves.size());
  if (plate.fitCurve == 0) {
    if (fitted > 0)
      checks.add("fit_curve", "0",
                 "names no soil, but the plate asks for a fit: name the soil "
                 "whose values are fitted");
    return;
  }
  if (plate.fitCurve < 0 || plate.fitCurve > curves) {
    checks.add("fit_curve", valueText(plate.fitCurve),
               "names no soil: the problem has " + std::to_string(curves));
    return;
  }
  if (!usedByLayer(problem, plate.fitCurve)) {
    checks.add("fit_curve", valueText(plate.fitCurve),
               "names a soil that no layer uses: fitting it changes nothing");
    return;
  }
  if (problem.curves[static_cast<std::size_t>(plate.fitCurve - 1)].freeDraining == 1) {
    checks.add("fit_curve", valueText(plate.fitCurve),
               "names a free-draining soil, which does not consolidate: fit a consolidating one");
    return;
  }
  if (fitted == 0) {
    checks.add("fit_curve", valueText(plate.fitCurve),
               "names a soil, but neither fit_rate nor fit_compressibility is 1: the fit has "
               "nothing to fit");
    return;
  }
  const auto needed = static_cast<std::size_t>(fitted + 1);
  if (plate.readings.size() >= 2 && plate.readings.size() < needed)
    checks.add("readings", std::to_string(plate.readings.size()) + " readings",
               "are fewer than the fit needs: " + std::to_string(fitted) +
                   " values fitted need at least " + std::to_string(needed) + " readings");
}

}  // namespace

std::vector<Issue> plateIssues(const Problem& problem) {
  std::vector<Issue> issues;
  if (problem.plates.size() > kMostPlates) {
    PlateChecks(issues, kMostPlates)
        .add("", std::to_string(problem.plates.size()) + " plates",
             "are more than the " + std::to_string(kMostPlates) + " a problem may have");
    return issues;
  }
  const auto points = static_cast<std::int32_t>(problem.points.size());
  for (std::size_t i = 0; i < problem.plates.size(); ++i) {
    const PlateInput& plate = problem.plates[i];
    PlateChecks checks(issues, i);
    if (!asksForTime(problem.time))
      checks.add("readings", std::to_string(plate.readings.size()) + " readings",
                 "are compared with the settlement in time, but the problem asks for no time: "
                 "ask for times in \"time\"");
    if (plate.id.size() > kPlateIdLength)
      checks.add("id", plate.id,
                 "is " + std::to_string(plate.id.size()) + " characters long, more than the " +
                     std::to_string(kPlateIdLength) + " it may have");
    if (plate.point < 1 || plate.point > points)
      checks.add("point", valueText(plate.point),
                 "names no point: the problem has " + std::to_string(points));
    checkReadings(checks, plate.readings);
    checks.notNegative("asaoka_start_time", plate.asaokaStartTime, "a time of 0 or more");
    checks.notNegative("asaoka_interval", plate.asaokaInterval,
                       "an interval of 0 (the readings' mean spacing) or more");
    checks.notNegative("hyperbolic_start_time", plate.hyperbolicStartTime, "a time of 0 or more");
    checkFit(checks, problem, plate);
  }
  return issues;
}

}  // namespace veldor
