#include "api/data_checks.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "api/result_records.h"
#include "api/stop_details.h"
#include "input/soil_profile.h"
#include "report/format/number_text.h"
#include "stress/influence_factors.h"

namespace veldor::api {
namespace {

// The stress of an area squares and sums horizontal distances in single precision: beyond
// this a square overflows (the largest float is 3.4e38) and the stresses have no meaning.
constexpr float kFarthestDistance = 1e18f;

// The problem as the checks see it: its records and the units to quote values in.
class CheckedProblem {
 public:
  explicit CheckedProblem(const ProblemData& data)
      : data(data), counts(recordCounts(data)), units(unitsOf(data.unitSystem)) {}

  std::string length(float value) const { return plainText(value) + " " + units.length; }
  std::string pressure(float value) const { return plainText(value) + " " + units.pressure; }
  float profileBottom() const {
    return counts.depthPoints > 0 ? data.depthPoints[counts.depthPoints] : 0.0f;
  }

  void add(std::string_view item, std::string_view field, std::string_view value,
           std::string_view message) {
    veldor_finding finding{};
    copyText(finding.item, item);
    copyText(finding.field, field);
    copyText(finding.value, value);
    copyText(finding.message, message);
    findings.push_back(finding);
  }

  const ProblemData& data;
  const RecordCounts counts;
  const veldor_units units;
  std::vector<veldor_finding> findings;
};

std::string areaName(std::int32_t index, const veldor_load& area) {
  std::string id = area.id;
  id.erase(id.find_last_not_of(' ') + 1);
  return "area " + std::to_string(index) + (id.empty() ? "" : " (" + id + ")");
}

// Coordinates and sizes of a point or an area beyond the distances the stresses handle.
void checkDistances(CheckedProblem& problem, const std::string& item,
                    std::initializer_list<std::pair<const char*, float>> fields) {
  for (const auto& [field, value] : fields) {
    if (!(std::fabs(value) > kFarthestDistance)) continue;
    problem.add(item, field, problem.length(value),
                "a distance beyond " + problem.length(kFarthestDistance) +
                    " overflows the single-precision stress formulas: the stresses of the "
                    "areas have no meaning");
  }
}

void checkPoints(CheckedProblem& problem) {
  const std::int32_t layers = problem.counts.layers;
  const std::int32_t sublayers = problem.counts.sublayers;
  for (std::int32_t p = 1; p <= problem.counts.points; ++p) {
    const veldor_point point = pointRecord(problem.data, p);
    checkDistances(problem, "point " + std::to_string(point.number),
                   {{"X", point.x}, {"Y", point.y}});
    if (point.start_layer <= layers) continue;
    std::string message = "its start layer " + std::to_string(point.start_layer) +
                          " is above the number of layers (" + std::to_string(layers) +
                          "): every sublayer keeps its stress increase";
    if (point.start_layer > sublayers) {
      message += ", but the settlement sum would begin at sublayer " +
                 std::to_string(point.start_layer) + ", below the last (" +
                 std::to_string(sublayers) + "): the point settles 0";
    } else {
      message += " and the settlement sum begins at sublayer " + std::to_string(point.start_layer) +
                 ", whatever layer that lies in";
    }
    problem.add("point " + std::to_string(point.number), "START LAYER",
                std::to_string(point.start_layer), message);
  }
}

void checkLayerThickness(CheckedProblem& problem, std::int32_t j, float top, float bottom) {
  const float thickness = bottom - top;
  const float slices = sublayerSlices(thickness);
  const std::string layer = "layer " + std::to_string(j);
  const bool deeperLayers = j < problem.counts.layers;
  if (!(slices > 0.0f)) {
    problem.add(
        layer, "DEPTH TO BOTTOM", problem.length(bottom),
        "its thickness " + problem.length(thickness) + " (from " + problem.length(top) + " to " +
            problem.length(bottom) + ") yields no 0.5 sublayer: its soil is used nowhere" +
            (deeperLayers && thickness > 0.0f ? " and every deeper layer moves up by it" : ""));
  } else if (const float dropped = thickness - slices * kSublayerThickness; dropped != 0.0f) {
    problem.add(layer, "DEPTH TO BOTTOM", problem.length(bottom),
                "its thickness " + problem.length(thickness) +
                    " is not a whole number of 0.5 sublayers: the last " + problem.length(dropped) +
                    " of it is dropped" +
                    (deeperLayers ? " and every deeper layer moves up by it" : ""));
  }
}

void checkLayers(CheckedProblem& problem) {
  float top = 0.0f;
  for (std::int32_t j = 1; j <= problem.counts.layers; ++j) {
    const veldor_layer layer = layerRecord(problem.data, j);
    checkLayerThickness(problem, j, top, layer.depth_to_bottom);
    const std::string name = "layer " + std::to_string(j);
    if (!(layer.thickness_factor > 0.0f)) {
      problem.add(name, "THICKNESS FACTOR", plainText(layer.thickness_factor),
                  "a thickness factor not above 0 multiplies the compression of every sublayer "
                  "of the layer: its soil settles " +
                      std::string(layer.thickness_factor == 0.0f
                                      ? "nothing under any load"
                                      : "upwards under a load, a negative settlement"));
    }
    if (layer.unit_weight < 0.0f) {
      problem.add(name, "UNIT WEIGHT", plainText(layer.unit_weight) + " " + problem.units.density,
                  "a negative unit weight makes the overburden pressure fall with depth: the "
                  "initial strains and the settlements have no meaning");
    }
    top = layer.depth_to_bottom;
  }
}

void checkCurves(CheckedProblem& problem) {
  for (std::int32_t c = 1; c <= problem.counts.curves; ++c) {
    const CompressibilityCurve& curve = problem.data.curves[c];
    if (curveKindOf(curve) != VELDOR_CURVE_TABULATED) continue;
    const std::string name =
        "curve " + std::to_string(c) + " (number " + std::to_string(curve.number) + ")";
    bool pressureReported = false;
    bool strainReported = false;
    for (std::int32_t k = 2; k <= curve.pairCount; ++k) {
      const std::string pair = "pair " + std::to_string(k);
      const std::string before = "pair " + std::to_string(k - 1);
      if (!pressureReported && !(curve.pressure[k] > curve.pressure[k - 1])) {
        problem.add(name, "PAIR " + std::to_string(k) + " PRESSURE P",
                    problem.pressure(curve.pressure[k]),
                    "the pressure of " + pair + ", " + problem.pressure(curve.pressure[k]) +
                        ", is not above that of " + before + ", " +
                        problem.pressure(curve.pressure[k - 1]) +
                        ": the lookup takes the first pair whose pressure is not below the "
                        "stress, so the pairs after it may never be used");
        pressureReported = true;
      }
      if (!strainReported && !(curve.strain[k] > curve.strain[k - 1])) {
        const std::string strain = plainText(curve.strain[k] * 100.0f) + " %";
        problem.add(name, "PAIR " + std::to_string(k) + " STRAIN F", strain,
                    "the strain of " + pair + ", " + strain + ", is not above that of " + before +
                        ", " + plainText(curve.strain[k - 1] * 100.0f) +
                        " %: the soil would not compress under the added pressure");
        strainReported = true;
      }
    }
  }
}

// A load below the bottom of the soil profile reaches no depth point; reported, true.
bool loadedBelowProfile(CheckedProblem& problem, const std::string& name, float elevation) {
  if (!(elevation > problem.profileBottom())) return false;
  problem.add(name, "ELEVATION", problem.length(elevation),
              "loaded at the depth " + problem.length(elevation) +
                  ", below the bottom of the soil profile (" +
                  problem.length(problem.profileBottom()) + "): it adds nothing to any settlement");
  return true;
}

void checkAreaSize(CheckedProblem& problem, const std::string& name, std::string_view field,
                   float size) {
  if (size > 0.0f) return;
  problem.add(name, field, problem.length(size),
              size == 0.0f ? "an area of no size adds nothing to any settlement"
                           : "a negative length is no size: the stresses of the area have no "
                             "meaning");
}

void checkAreas(CheckedProblem& problem) {
  for (std::int32_t i = 1; i <= problem.counts.areas; ++i) {
    const veldor_load area = loadRecord(problem.data, i);
    const std::string name = areaName(i, area);
    checkDistances(
        problem, name,
        {{"X", area.x}, {"Y", area.y}, {"X LENGTH", area.x_length}, {"Y LENGTH", area.y_length}});
    checkAreaSize(problem, name, "X LENGTH", area.x_length);
    if (area.shape == VELDOR_SHAPE_RECTANGLE)
      checkAreaSize(problem, name, "Y LENGTH", area.y_length);
    if (area.shape == VELDOR_SHAPE_CIRCLE && area.y_length != area.x_length) {
      problem.add(name, "Y LENGTH", problem.length(area.y_length),
                  "a circle whose Y length " + problem.length(area.y_length) +
                      " differs from its X length " + problem.length(area.x_length) +
                      ": the Y length is ignored, the diameter is " +
                      problem.length(area.x_length));
    }
    loadedBelowProfile(problem, name, area.elevation);
  }
}

// Whether some depth point beneath the point gets load from the pile: the first depth point
// the pile's spread reaches gets nothing, every later one does.
bool pileReaches(const CheckedProblem& problem, const veldor_load& pile,
                 const veldor_point& point) {
  bool reached = false;
  for (std::int32_t k = 1; k <= problem.counts.depthPoints; ++k) {
    const float depth = problem.data.depthPoints[k];
    if (depth - pile.elevation < kBelowPileLevel) continue;
    const float factor =
        SpreadFactor(problem.data.pileLoadDepthMode, pile.pile_top_depth, pile.pile_tip_depth,
                     pile.y_length, pile.x_length, depth, pile.x, pile.y, point.x, point.y);
    if (factor > 0.0f) {
      if (reached) return true;
      reached = true;
    }
  }
  return false;
}

void checkPiles(CheckedProblem& problem) {
  for (std::int32_t j = 1; j <= problem.counts.piles; ++j) {
    const veldor_load pile = loadRecord(problem.data, problem.counts.firstPile - 1 + j);
    const std::string name = "pile " + std::to_string(j);
    if (loadedBelowProfile(problem, name, pile.elevation)) continue;
    bool reachesAny = false;
    for (std::int32_t p = 1; p <= problem.counts.points && !reachesAny; ++p)
      reachesAny = pileReaches(problem, pile, pointRecord(problem.data, p));
    if (!reachesAny && problem.counts.points > 0) {
      problem.add(name, "", "",
                  "its load, spread 2:1 from its spread level, reaches none of the settlement "
                  "points within the soil profile: it adds nothing to any settlement");
    }
  }
}

}  // namespace

std::vector<veldor_finding> checkData(const ProblemData& data) {
  CheckedProblem problem(data);
  checkPoints(problem);
  checkLayers(problem);
  checkCurves(problem);
  checkAreas(problem);
  checkPiles(problem);
  return std::move(problem.findings);
}

}  // namespace veldor::api
