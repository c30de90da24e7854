#include "input/problem_checks.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "input/distortion_checks.h"
#include "input/load_checks.h"
#include "input/map_checks.h"
#include "input/plate_checks.h"
#include "input/soil_checks.h"
#include "input/time_checks.h"
#include "veldor/veldor.h"

namespace veldor {

namespace {

std::string valueText(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return {text, end};
}

class Checks {
 public:
  void add(std::int32_t status, ItemKind kind, std::size_t position, std::string field,
           std::string value, std::string message) {
    issues.push_back({status, kind, static_cast<std::int32_t>(position + 1), std::move(field),
                      std::move(value), std::move(message)});
  }
  void addToProblem(std::string field, std::string value, std::string message) {
    issues.push_back({VELDOR_STATUS_INPUT_OUT_OF_RANGE, ItemKind::kProblem, 0, std::move(field),
                      std::move(value), std::move(message)});
  }
  void checkLength(ItemKind kind, std::size_t position, std::string field, const std::string& text,
                   std::size_t most) {
    if (text.size() <= most) return;
    add(VELDOR_STATUS_INPUT_OUT_OF_RANGE, kind, position, std::move(field), text,
        "is " + std::to_string(text.size()) + " characters long, more than the " +
            std::to_string(most) + " its record holds");
  }

  std::vector<Issue> issues;
};

bool onLayerBoundary(const Problem& problem, float elevation) {
  if (elevation == 0.0f) return true;
  for (const LayerInput& layer : problem.layers)
    if (elevation == layer.depthToBottom) return true;
  return false;
}

void checkControl(const Problem& problem, Checks& checks) {
  for (std::size_t line = 0; line < problem.title.size(); ++line) {
    const std::string& title = problem.title[line];
    if (title.size() > kTitleLength)
      checks.addToProblem("title/" + std::to_string(line), title,
                          "is " + std::to_string(title.size()) +
                              " characters long, more than the " + std::to_string(kTitleLength) +
                              " a title line holds");
  }
  if (problem.unitSystem != kUsGravitational && problem.unitSystem != kSiAbsolute)
    checks.addToProblem("unit_system", std::to_string(problem.unitSystem),
                        "is neither 1 (U.S. gravitational) nor 2 (S.I. absolute)");
}

void checkLayers(const Problem& problem, Checks& checks) {
  const std::size_t curves = problem.curves.size();
  for (std::size_t j = 0; j < problem.layers.size(); ++j) {
    const std::int32_t curve = problem.layers[j].curveIndex;
    if (curve < 1 || static_cast<std::size_t>(curve) > curves)
      checks.add(VELDOR_STATUS_INPUT_OUT_OF_RANGE, ItemKind::kLayer, j, "curve",
                 std::to_string(curve),
                 "names no curve: the problem has " + std::to_string(curves) + " curves");
  }
}

void checkCurves(const Problem& problem, Checks& checks) {
  for (std::size_t c = 0; c < problem.curves.size(); ++c) {
    const CurveInput& curve = problem.curves[c];
    checks.checkLength(ItemKind::kCurve, c, "title", curve.title, kCurveTitleLength);
    if (curve.pairs.size() == 1)
      checks.add(VELDOR_STATUS_INPUT_OUT_OF_RANGE, ItemKind::kCurve, c, "pairs", "1 pair",
                 "a tabulated curve needs two pairs or more; a curve without pairs is its slope");
    for (std::size_t k = 0; k < curve.pairs.size(); ++k) {
      const float pressure = curve.pairs[k].pressure;
      const std::string field = "pairs/" + std::to_string(k + 1) + "/pressure";
      if (pressure < 0.0f)
        checks.add(VELDOR_STATUS_INPUT_OUT_OF_RANGE, ItemKind::kCurve, c, field,
                   valueText(pressure), "is a negative pressure, which has no logarithm");
      else if (pressure == 0.0f && curve.pairs.size() >= 2)
        checks.add(VELDOR_STATUS_ZERO_CURVE_PRESSURE, ItemKind::kCurve, c, field, "0",
                   "is a pressure of 0.0, which has no logarithm: the analysis stops at the "
                   "table of curves");
    }
  }
}

void checkAreas(const Problem& problem, Checks& checks) {
  for (std::size_t i = 0; i < problem.areas.size(); ++i) {
    const AreaInput& area = problem.areas[i];
    checks.checkLength(ItemKind::kArea, i, "id", area.id, kAreaIdLength);
    if (area.shape != kRectangle && area.shape != kCircle)
      checks.add(VELDOR_STATUS_AREA_CHECKS_FAILED, ItemKind::kArea, i, "shape",
                 std::to_string(area.shape), "is neither 1 (rectangle) nor 2 (circle)");
    if (!onLayerBoundary(problem, area.elevation))
      checks.add(VELDOR_STATUS_AREA_CHECKS_FAILED, ItemKind::kArea, i, "elevation",
                 valueText(area.elevation),
                 "is not the ground surface (0) nor the depth to the bottom of any layer");
  }
}

void checkPiles(const Problem& problem, Checks& checks) {
  if (problem.piles.empty()) return;
  const std::int32_t mode = problem.pileLoadDepthMode;
  if (mode < 1 || mode > 3)
    checks.addToProblem("pile_load_depth_mode", std::to_string(mode), "is not 1, 2 or 3");
}

}  // namespace

std::vector<Issue> checkProblem(const Problem& problem) {
  Checks checks;
  checkControl(problem, checks);
  checkLayers(problem, checks);
  checkCurves(problem, checks);
  checkAreas(problem, checks);
  checkPiles(problem, checks);
  for (Issue& issue : soilIssues(problem)) checks.issues.push_back(std::move(issue));
  for (Issue& issue : rigidAreaIssues(problem)) checks.issues.push_back(std::move(issue));
  for (Issue& issue : drawnLoadIssues(problem)) checks.issues.push_back(std::move(issue));
  for (Issue& issue : timeIssues(problem)) checks.issues.push_back(std::move(issue));
  for (Issue& issue : plateIssues(problem)) checks.issues.push_back(std::move(issue));
  for (Issue& issue : distortionIssues(problem)) checks.issues.push_back(std::move(issue));
  for (Issue& issue : mapIssues(problem)) checks.issues.push_back(std::move(issue));
  return std::move(checks.issues);
}

}  // namespace veldor
