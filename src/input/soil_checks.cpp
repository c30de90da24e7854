#include "input/soil_checks.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "model/value_text.h"
#include "veldor/veldor.h"

namespace veldor {

namespace {

// The range a value must lie in, as a test and as the words of the message.
struct Range {
  double low;
  bool lowIncluded;
  double high;  // infinity for none
  bool highIncluded;
  const char* words;

  bool holds(double value) const {
    if (!std::isfinite(value)) return false;
    const bool aboveLow = lowIncluded ? value >= low : value > low;
    const bool belowHigh = highIncluded ? value <= high : value < high;
    return aboveLow && belowHigh;
  }
};

constexpr double kNone = std::numeric_limits<double>::infinity();
constexpr Range kPositive{0.0, false, kNone, false, "above 0"};
constexpr Range kNotNegative{0.0, true, kNone, false, "0 or more"};
constexpr Range kAnyFinite{-kNone, false, kNone, false, "a finite number"};
constexpr Range kOneOrMore{1.0, true, kNone, false, "1 or more"};
constexpr Range kZeroToOne{0.0, true, 1.0, true, "from 0 to 1"};
constexpr Range kPoisson{0.0, true, 0.5, false, "from 0 up to, not including, 0.5"};

// The issues of one item: the problem, a layer or a curve (by its 0-based position).
class SoilChecks {
 public:
  SoilChecks(std::vector<Issue>& issues, ItemKind kind, std::size_t position)
      : issues_(issues),
        kind_(kind),
        index_(kind == ItemKind::kProblem ? 0 : static_cast<std::int32_t>(position + 1)) {}

  void add(std::string field, std::string value, std::string message) {
    issues_.push_back({VELDOR_STATUS_INPUT_OUT_OF_RANGE, kind_, index_, std::move(field),
                       std::move(value), std::move(message)});
  }

  // `what` names the value in the message: "the void ratio".
  void check(const char* field, double value, const Range& range, const std::string& what) {
    if (range.holds(value)) return;
    const char* wrong = std::isfinite(value) ? "is out of range: " : "is not a finite number: ";
    add(field, valueText(value), std::string(wrong) + what + " must be " + range.words);
  }

  void checkSwitch(const char* field, std::int32_t value, const char* what) {
    if (value == 0 || value == 1) return;
    add(field, valueText(value), std::string("is neither 0 nor 1: ") + what + " is 0 or 1");
  }

 private:
  std::vector<Issue>& issues_;
  ItemKind kind_;
  std::int32_t index_;
};

void checkPreconsolidation(const CurveInput& soil, SoilChecks& checks) {
  switch (soil.preconsolidationForm) {
    case kNormallyConsolidated:
      return;
    case kPreconsolidationPressure:
      checks.check("preconsolidation_pressure", soil.preconsolidationPressure, kPositive,
                   "the preconsolidation pressure");
      return;
    case kOverconsolidationRatio:
      checks.check("overconsolidation_ratio", soil.overconsolidationRatio, kOneOrMore,
                   "the overconsolidation ratio");
      return;
    case kPreoverburdenPressure:
      checks.check("preoverburden_pressure", soil.preoverburdenPressure, kNotNegative,
                   "the preoverburden pressure");
      return;
    default:
      checks.add("preconsolidation", valueText(soil.preconsolidationForm),
                 "is not a preconsolidation form: 0 (normally consolidated) to 3 "
                 "(preoverburden pressure)");
  }
}

// A virgin slope and a recompression slope (indices or ratios): each 0 or more, the
// recompression one not above a valid virgin one.
void checkSlopes(SoilChecks& checks, const char* virginField, double virgin,
                 const char* recompressionField, double recompression, const char* what) {
  checks.check(virginField, virgin, kNotNegative, std::string("the compression ") + what);
  checks.check(recompressionField, recompression, kNotNegative,
               std::string("the recompression ") + what);
  if (kNotNegative.holds(virgin) && recompression > virgin)
    checks.add(recompressionField, valueText(recompression),
               std::string("is above the compression ") + what + " (" + valueText(virgin) +
                   "): the recompression " + what + " must be from 0 to it");
}

void checkCurve(const CurveInput& soil, SoilChecks& checks) {
  switch (soil.model) {
    case kCurveModel:
      return;
    case kCompressionIndices:
      checkSlopes(checks, "compression_index", soil.compressionIndex, "recompression_index",
                  soil.recompressionIndex, "index");
      checks.check("void_ratio", soil.voidRatio, kPositive, "the void ratio");
      checkPreconsolidation(soil, checks);
      return;
    case kCompressionRatios:
      checkSlopes(checks, "compression_ratio", soil.compressionRatio, "recompression_ratio",
                  soil.recompressionRatio, "ratio");
      checkPreconsolidation(soil, checks);
      return;
    case kConstrainedModulus:
      checks.check("constrained_modulus", soil.constrainedModulus, kPositive,
                   "the constrained modulus");
      return;
    case kVolumeCompressibility:
      checks.check("volume_compressibility", soil.volumeCompressibility, kPositive,
                   "the volume compressibility");
      return;
    case kModulusNumber:
      checks.check("modulus_number", soil.modulusNumber, kPositive, "the modulus number");
      checks.check("stress_exponent", soil.stressExponent, kZeroToOne, "the stress exponent");
      checks.check("reference_pressure", soil.referencePressure, kNotNegative,
                   "the reference pressure (0 takes 100 kPa or 2.0885 ksf)");
      return;
    case kElasticModulus:
      checks.check("elastic_modulus", soil.elasticModulus, kPositive, "the elastic modulus");
      checks.check("poisson_ratio", soil.poissonRatio, kPoisson, "Poisson's ratio");
      return;
    default:
      checks.add(
          "model", valueText(soil.model),
          "is not a soil model: 0 (curve) to " + valueText(kLastSoilModel) + " (elastic modulus)");
  }
}

void checkLayer(const LayerInput& layer, SoilChecks& checks) {
  checks.check("saturated_unit_weight", layer.saturatedUnitWeight, kNotNegative,
               "the saturated unit weight (0 takes the moist one)");
  checks.checkSwitch("own_piezometric_level", layer.ownPiezometricLevel,
                     "whether the layer has its own piezometric level");
  if (layer.ownPiezometricLevel == 1)
    checks.check("piezometric_depth", layer.piezometricDepth, kAnyFinite,
                 "the depth of the layer's piezometric level");
}

}  // namespace

std::vector<Issue> soilIssues(const Problem& problem) {
  std::vector<Issue> issues;
  SoilChecks control(issues, ItemKind::kProblem, 0);
  control.checkSwitch("groundwater", problem.groundwater, "whether there is groundwater");
  const bool groundwater = problem.groundwater == 1;
  if (groundwater) {
    control.check("water_table_depth", problem.waterTableDepth, kNotNegative,
                  "the depth of the water table below the ground surface");
    control.check("water_unit_weight", problem.waterUnitWeight, kNotNegative,
                  "the unit weight of water (0 takes 62.4 lb/ft3 or 9.81 kN/m3)");
    for (std::size_t j = 0; j < problem.layers.size(); ++j) {
      SoilChecks checks(issues, ItemKind::kLayer, j);
      checkLayer(problem.layers[j], checks);
    }
  }
  for (std::size_t c = 0; c < problem.curves.size(); ++c) {
    SoilChecks checks(issues, ItemKind::kCurve, c);
    checkCurve(problem.curves[c], checks);
  }
  return issues;
}

}  // namespace veldor
