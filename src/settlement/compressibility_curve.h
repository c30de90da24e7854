#pragma once

#include <cstdint>
#include <optional>

#include "model/problem_data.h"
#include "model/run_observer.h"
#include "model/run_stop.h"

namespace veldor {

enum class CurveKind {
  kTabulated,              // strain against log pressure, 2 to 48 pairs
  kStrainPressureSlope,    // the strain grows by |slope| per unit of pressure
  kStrainLogPressureSlope  // the strain grows by slope per tenfold increase of pressure
};

CurveKind curveKind(const CompressibilityCurve& curve);

// The strain of tabulated curve curveIndex at pressure: the first pair whose pressure is not
// below it decides, between pairs the strain is linear in log10 of the pressure, outside the
// curve it holds the end strain. A pressure outside the curve is a range warning, which
// `warnings` hears when given.
float StrainAtPressure(const ProblemData& data, std::int32_t curveIndex, float pressure,
                       RunObserver* warnings);

// F0 of a sublayer of curve curveIndex under its overburden: the curve's strain there, read
// without warnings, or 0 for a curve given by a slope.
float initialStrain(const ProblemData& data, std::int32_t curveIndex, float overburden);

// The strain increment of a sublayer whose average stress increase is stressIncrease, with
// range warnings for a tabulated curve. Empty for an F-log P slope when the overburden or the
// final pressure is not above 0.0, where the logarithm has no value.
std::optional<float> strainIncrement(const ProblemData& data, const Sublayer& sublayer,
                                     float stressIncrease, RunObserver& warnings);

// The stop on the first pressure of 0.0 of a tabulated curve, which the table of curves
// meets as it lists the pairs: status 13, naming the curve's pair record and its pressure.
RunStop zeroPressureStop(const ProblemData& data);

}  // namespace veldor
