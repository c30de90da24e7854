#include "input_checks.h"

#include <cmath>
#include <cstdint>

#include "number_text.h"
#include "run_handle.h"
#include "stress/influence_factors.h"

namespace {

constexpr float kSublayerThickness = 0.5f;
// A depth point this little below a pile's loaded level gets nothing from the pile.
constexpr float kBelowLoadedLevel = 1e-5f;

struct Problem {
  veldor_units units{};
  veldor_summary summary{};
  std::vector<veldor_layer> layers;
  std::vector<veldor_curve> curves;
  std::vector<veldor_point> points;
  std::vector<veldor_load> areas;
  std::vector<veldor_load> piles;
  std::vector<float> depthPoints;

  std::string length(float value) const { return plainText(value) + " " + units.length; }
  std::string pressure(float value) const { return plainText(value) + " " + units.pressure; }
  float profileBottom() const { return depthPoints.empty() ? 0.0f : depthPoints.back(); }
};

std::string areaName(std::size_t index, const veldor_load& area) {
  std::string id = area.id;
  id.erase(id.find_last_not_of(' ') + 1);
  return "area " + std::to_string(index + 1) + (id.empty() ? "" : " (" + id + ")");
}

void checkPoints(const Problem& problem, std::vector<std::string>& found) {
  const std::int32_t layers = problem.summary.layers;
  const std::int32_t sublayers = problem.summary.sublayers;
  for (std::size_t p = 0; p < problem.points.size(); ++p) {
    const veldor_point& point = problem.points[p];
    if (point.start_layer <= layers) continue;
    std::string line = "point " + std::to_string(point.number) + ": its start layer " +
                       std::to_string(point.start_layer) + " is above the number of layers (" +
                       std::to_string(layers) + "): every sublayer keeps its stress increase";
    if (point.start_layer > sublayers) {
      line += ", but the settlement sum would begin at sublayer " +
              std::to_string(point.start_layer) + ", below the last (" + std::to_string(sublayers) +
              "): the point settles 0";
    } else {
      line += " and the settlement sum begins at sublayer " + std::to_string(point.start_layer) +
              ", whatever layer that lies in";
    }
    found.push_back(line);
  }
}

// As the profile cuts a layer: the whole 0.5-thick slices of its thickness.
float sliceCount(float thickness) {
  const float whole = std::trunc(thickness);
  return 2.0f * whole + (thickness - whole >= 0.5f ? 1.0f : 0.0f);
}

void checkLayers(const Problem& problem, std::vector<std::string>& found) {
  float top = 0.0f;
  for (std::size_t j = 0; j < problem.layers.size(); ++j) {
    const float bottom = problem.layers[j].depth_to_bottom;
    const float thickness = bottom - top;
    const float slices = sliceCount(thickness);
    const std::string layer = "layer " + std::to_string(j + 1) + ": ";
    const bool deeperLayers = j + 1 < problem.layers.size();
    if (!(slices > 0.0f)) {
      found.push_back(
          layer + "its thickness " + problem.length(thickness) + " (from " + problem.length(top) +
          " to " + problem.length(bottom) + ") yields no 0.5 sublayer: its soil is used nowhere" +
          (deeperLayers && thickness > 0.0f ? " and every deeper layer moves up by it" : ""));
    } else if (const float dropped = thickness - slices * kSublayerThickness; dropped != 0.0f) {
      found.push_back(layer + "its thickness " + problem.length(thickness) +
                      " is not a whole number of 0.5 sublayers: the last " +
                      problem.length(dropped) + " of it is dropped" +
                      (deeperLayers ? " and every deeper layer moves up by it" : ""));
    }
    top = bottom;
  }
}

void checkCurves(const veldor_run* run, const Problem& problem, std::vector<std::string>& found) {
  for (std::size_t c = 0; c < problem.curves.size(); ++c) {
    if (problem.curves[c].kind != VELDOR_CURVE_TABULATED) continue;
    const auto index = static_cast<std::int32_t>(c + 1);
    std::vector<veldor_pair> pairs(
        static_cast<std::size_t>(veldor_get_curve_pairs(run, index, nullptr, 0)));
    veldor_get_curve_pairs(run, index, pairs.data(), static_cast<std::int32_t>(pairs.size()));
    const std::string curve = "curve " + std::to_string(index) + " (number " +
                              std::to_string(problem.curves[c].number) + "): ";
    bool pressureReported = false;
    bool strainReported = false;
    for (std::size_t k = 1; k < pairs.size(); ++k) {
      const std::string pair = "pair " + std::to_string(k + 1);
      const std::string before = "pair " + std::to_string(k);
      if (!pressureReported && !(pairs[k].pressure > pairs[k - 1].pressure)) {
        found.push_back(curve + "the pressure of " + pair + ", " +
                        problem.pressure(pairs[k].pressure) + ", is not above that of " + before +
                        ", " + problem.pressure(pairs[k - 1].pressure) +
                        ": the lookup takes the first pair whose pressure is not below the "
                        "stress, so the pairs after it may never be used");
        pressureReported = true;
      }
      if (!strainReported && !(pairs[k].strain > pairs[k - 1].strain)) {
        found.push_back(curve + "the strain of " + pair + ", " +
                        plainText(pairs[k].strain * 100.0f) + " %, is not above that of " + before +
                        ", " + plainText(pairs[k - 1].strain * 100.0f) +
                        " %: the soil would not compress under the added pressure");
        strainReported = true;
      }
    }
  }
}

void checkAreas(const Problem& problem, std::vector<std::string>& found) {
  for (std::size_t i = 0; i < problem.areas.size(); ++i) {
    const veldor_load& area = problem.areas[i];
    if (area.shape == VELDOR_SHAPE_CIRCLE && area.y_length != area.x_length) {
      found.push_back(
          areaName(i, area) + ": a circle whose Y length " + problem.length(area.y_length) +
          " differs from its X length " + problem.length(area.x_length) +
          ": the Y length is ignored, the diameter is " + problem.length(area.x_length));
    }
    if (area.elevation > problem.profileBottom()) {
      found.push_back(areaName(i, area) + ": loaded at the depth " +
                      problem.length(area.elevation) + ", below the bottom of the soil profile (" +
                      problem.length(problem.profileBottom()) +
                      "): it adds nothing to any settlement");
    }
  }
}

// Whether some depth point beneath the point gets load from the pile: the first depth point
// the pile's spread reaches gets nothing, every later one does.
bool pileReaches(const Problem& problem, const veldor_load& pile, const veldor_point& point) {
  bool reached = false;
  for (const float depth : problem.depthPoints) {
    if (depth - pile.elevation < kBelowLoadedLevel) continue;
    const float factor = veldor::SpreadFactor(
        problem.summary.pile_load_depth_mode, pile.pile_top_depth, pile.pile_tip_depth,
        pile.y_length, pile.x_length, depth, pile.x, pile.y, point.x, point.y);
    if (factor > 0.0f) {
      if (reached) return true;
      reached = true;
    }
  }
  return false;
}

void checkPiles(const Problem& problem, std::vector<std::string>& found) {
  for (std::size_t j = 0; j < problem.piles.size(); ++j) {
    const veldor_load& pile = problem.piles[j];
    const std::string name = "pile " + std::to_string(j + 1) + ": ";
    if (pile.elevation > problem.profileBottom()) {
      found.push_back(name + "loaded at the depth " + problem.length(pile.elevation) +
                      ", below the bottom of the soil profile (" +
                      problem.length(problem.profileBottom()) +
                      "): it adds nothing to any settlement");
      continue;
    }
    bool reachesAny = false;
    for (const veldor_point& point : problem.points)
      reachesAny = reachesAny || pileReaches(problem, pile, point);
    if (!reachesAny && !problem.points.empty()) {
      found.push_back(name +
                      "its load, spread 2:1 from its spread level, reaches none of the "
                      "settlement points within the soil profile: it adds nothing to any "
                      "settlement");
    }
  }
}

}  // namespace

std::vector<std::string> checkProblem(const veldor_run* run) {
  Problem problem;
  veldor_get_units(run, &problem.units);
  veldor_get_summary(run, &problem.summary);
  problem.layers = allRecords(run, veldor_get_layers);
  problem.curves = allRecords(run, veldor_get_curves);
  problem.points = allRecords(run, veldor_get_points);
  problem.areas = allRecords(run, veldor_get_areas);
  problem.piles = allRecords(run, veldor_get_piles);
  problem.depthPoints = allRecords(run, veldor_get_depth_points);

  std::vector<std::string> found;
  checkPoints(problem, found);
  checkLayers(problem, found);
  checkCurves(run, problem, found);
  checkAreas(problem, found);
  checkPiles(problem, found);
  return found;
}
