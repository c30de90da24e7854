#include "settlement/soil_strain.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "elementary/double_functions.h"
#include "model/unit_system.h"

namespace veldor {

namespace {

struct CurveReading {
  double strain;  // a fraction
  CurveRange range;
  double limit;
};

// The first pair whose pressure is not below `pressure` decides; between pairs the strain is
// linear in log10 of the pressure, toward a lower pressure of 0 it is the upper strain, and
// outside the curve it is the end strain.
CurveReading readCurve(const std::vector<CurvePair>& pairs, double pressure) {
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const double p = pairs[k].pressure;
    const double f = pairs[k].strainPercent / 100.0;
    if (pressure < p && k == 0) return {f, CurveRange::kBelow, p};
    if (pressure < p) {
      const double lowerP = pairs[k - 1].pressure;
      if (lowerP == 0.0) return {f, CurveRange::kWithin, 0.0};
      const double lowerF = pairs[k - 1].strainPercent / 100.0;
      return {lowerF + (f - lowerF) / elementary::log10(p / lowerP) *
                           elementary::log10(pressure / lowerP),
              CurveRange::kWithin, 0.0};
    }
    if (pressure == p) return {f, CurveRange::kWithin, 0.0};
  }
  const CurvePair& last = pairs.back();
  return {last.strainPercent / 100.0, CurveRange::kAbove, last.pressure};
}

std::optional<SoilStrain> curveStrain(const CurveInput& soil, double initial, double increase) {
  const double final = initial + increase;
  if (soil.pairs.size() >= 2) {
    const double start = readCurve(soil.pairs, initial).strain;
    const CurveReading end = readCurve(soil.pairs, final);
    return SoilStrain{initial, (end.strain - start) / (1.0 - start), SoilBranch::kCurve, end.range,
                      end.limit};
  }
  const double slope = soil.slopePercent / 100.0;
  if (slope < 0.0) return SoilStrain{initial, -slope * increase, SoilBranch::kCurve};
  if (!(initial > 0.0) || !(final > 0.0)) return std::nullopt;
  return SoilStrain{initial, slope * elementary::log10(final / initial), SoilBranch::kCurve};
}

std::optional<double> preconsolidationOf(const CurveInput& soil, double initial) {
  switch (soil.preconsolidationForm) {
    case kNormallyConsolidated:
      return initial;
    case kPreconsolidationPressure:
      return std::max(soil.preconsolidationPressure, initial);
    case kOverconsolidationRatio:
      return std::max(soil.overconsolidationRatio * initial, initial);
    case kPreoverburdenPressure:
      return std::max(initial + soil.preoverburdenPressure, initial);
    default:
      return std::nullopt;
  }
}

// The log-linear model with a virgin slope CR and a recompression (and swelling) slope RR,
// both per tenfold stress.
std::optional<SoilStrain> ratioStrain(const CurveInput& soil, double virgin, double recompression,
                                      double initial, double increase) {
  const double final = initial + increase;
  if (!(initial > 0.0) || !(final > 0.0)) return std::nullopt;
  const std::optional<double> preconsolidation = preconsolidationOf(soil, initial);
  if (!preconsolidation) return std::nullopt;
  const double p = *preconsolidation;
  if (increase < 0.0)
    return SoilStrain{p, recompression * elementary::log10(final / initial),
                      SoilBranch::kUnloading};
  if (p == initial)
    return SoilStrain{p, virgin * elementary::log10(final / initial),
                      SoilBranch::kNormallyConsolidated};
  if (final <= p)
    return SoilStrain{p, recompression * elementary::log10(final / initial),
                      SoilBranch::kOverconsolidated};
  return SoilStrain{
      p, recompression * elementary::log10(p / initial) + virgin * elementary::log10(final / p),
      SoilBranch::kCrossing};
}

SoilBranch modulusBranch(double increase) {
  return increase < 0.0 ? SoilBranch::kUnloading : SoilBranch::kModulus;
}

// Janbu's tangent modulus M = m pr (s'/pr)^(1-a), integrated from s'v0 to s'f.
std::optional<SoilStrain> modulusNumberStrain(const CurveInput& soil, std::int32_t unitSystem,
                                              double initial, double increase) {
  const double final = initial + increase;
  if (!(initial > 0.0) || !(final > 0.0)) return std::nullopt;
  const double reference = referencePressureOf(soil, unitSystem);
  const double m = soil.modulusNumber;
  const double a = soil.stressExponent;
  const double strain =
      a == 0.0
          ? elementary::naturalLog(final / initial) / m
          : (elementary::power(final / reference, a) - elementary::power(initial / reference, a)) /
                (m * a);
  return SoilStrain{initial, strain, modulusBranch(increase)};
}

double elasticConstrainedModulus(const CurveInput& soil) {
  const double nu = soil.poissonRatio;
  return soil.elasticModulus * (1.0 - nu) / ((1.0 + nu) * (1.0 - 2.0 * nu));
}

}  // namespace

std::optional<SoilStrain> soilStrain(const CurveInput& soil, std::int32_t unitSystem,
                                     double effectiveOverburden, double stressIncrease) {
  const double initial = effectiveOverburden;
  const double increase = stressIncrease;
  switch (soil.model) {
    case kCurveModel:
      return curveStrain(soil, initial, increase);
    case kCompressionIndices: {
      const double solids = 1.0 + soil.voidRatio;
      return ratioStrain(soil, soil.compressionIndex / solids, soil.recompressionIndex / solids,
                         initial, increase);
    }
    case kCompressionRatios:
      return ratioStrain(soil, soil.compressionRatio, soil.recompressionRatio, initial, increase);
    case kConstrainedModulus:
      return SoilStrain{initial, increase / soil.constrainedModulus, modulusBranch(increase)};
    case kVolumeCompressibility:
      return SoilStrain{initial, soil.volumeCompressibility * increase, modulusBranch(increase)};
    case kModulusNumber:
      return modulusNumberStrain(soil, unitSystem, initial, increase);
    case kElasticModulus:
      return SoilStrain{initial, increase / elasticConstrainedModulus(soil),
                        modulusBranch(increase)};
    default:
      return std::nullopt;
  }
}

double referencePressureOf(const CurveInput& soil, std::int32_t unitSystem) {
  if (soil.referencePressure != 0.0) return soil.referencePressure;
  return unitSystem == kSiAbsolute ? 100.0 : 2.0885;
}

std::optional<double> givenPreconsolidationBelow(const CurveInput& soil,
                                                 double effectiveOverburden) {
  const bool readsPreconsolidation =
      soil.model == kCompressionIndices || soil.model == kCompressionRatios;
  if (readsPreconsolidation && soil.preconsolidationForm == kPreconsolidationPressure &&
      soil.preconsolidationPressure < effectiveOverburden)
    return soil.preconsolidationPressure;
  return std::nullopt;
}

}  // namespace veldor
