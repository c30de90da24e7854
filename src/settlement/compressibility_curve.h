#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "elementary/elementary.h"
#include "model/problem_data.h"
#include "model/run_stop.h"

namespace veldor {

enum class CurveKind {
  kTabulated,              // strain against log pressure, 2 to 48 pairs
  kStrainPressureSlope,    // the strain grows by |slope| per unit of pressure
  kStrainLogPressureSlope  // the strain grows by slope per tenfold increase of pressure
};

inline CurveKind curveKind(const CompressibilityCurve& curve) {
  if (curve.pairCount >= 2) return CurveKind::kTabulated;
  return curve.slope < 0.0f ? CurveKind::kStrainPressureSlope : CurveKind::kStrainLogPressureSlope;
}

// Where a pressure lies against a tabulated curve's pressures.
enum class CurveSide : std::int8_t { kInside, kBelow, kAbove };

// A strain read from a tabulated curve, before the one logarithm it may need: between two
// pairs it is base + rise * log10(ratio), else base itself.
struct CurveRead {
  float base;
  float rise;   // (f[k] - f[k-1]) / log10(p[k] / p[k-1]) between pairs k-1 and k
  float ratio;  // pressure / p[k-1] between pairs; 1 elsewhere
  bool betweenPairs;
  CurveSide side;
};

// A sublayer's strain increment before its logarithm is known, so that the logarithms of
// many sublayers can be taken together: `ratio` is the argument it needs (1 when it needs
// none). An F-log P slope has no increment when the overburden or the final pressure is not
// above 0.0, where the logarithm has no value.
struct PendingIncrement {
  enum class Form : std::int8_t {
    kAtPair,            // a tabulated strain `base`, at a pair or held outside the curve
    kBetweenPairs,      // a tabulated strain base + rise * log10(ratio)
    kPressureSlope,     // the increment `base`
    kLogPressureSlope,  // the increment rise * log10(ratio)
    kUndefined
  };
  float base;
  float rise;
  float ratio;
  Form form;
  CurveSide side;
};

// The curves of a problem, ready for many lookups: the logarithm of each pair interval's
// pressure ratio is taken once, and a lookup leaves the one logarithm it needs to its caller.
class CurveLookup {
 public:
  explicit CurveLookup(const ProblemData& data);

  // Tabulated curve curveIndex at pressure: the first pair whose pressure is not below it
  // decides, between pairs the strain is linear in log10 of the pressure, outside the curve it
  // holds the end strain (a range warning for the caller to give).
  CurveRead locate(std::int32_t curveIndex, float pressure) const {
    const CompressibilityCurve& curve = curves_[curveIndex];
    const auto& f = curve.strain;
    const auto& p = curve.pressure;
    for (std::int32_t k = 1; k <= curve.pairCount; ++k) {
      const float d = pressure - p[k];
      if (d < 0.0f && k == 1) return atPair(f[1], CurveSide::kBelow);
      if (d < 0.0f) {
        // Toward a lower pressure of 0.0 the log-linear rule tends to the upper strain.
        if (p[k - 1] == 0.0f) return atPair(f[k], CurveSide::kInside);
        return {f[k - 1], (f[k] - f[k - 1]) / intervalLog10_[curveIndex][k], pressure / p[k - 1],
                true, CurveSide::kInside};
      }
      if (d == 0.0f) return atPair(f[k], CurveSide::kInside);
    }
    return atPair(f[curve.pairCount], CurveSide::kAbove);
  }

  // The strain a read gives once log10 of its ratio is known.
  static float strainOf(const CurveRead& read, float log10OfRatio) {
    return read.betweenPairs ? read.base + read.rise * log10OfRatio : read.base;
  }

  // The strain of tabulated curve curveIndex at pressure (see locate).
  float strainAt(std::int32_t curveIndex, float pressure) const;

  // The strain increment of a sublayer whose average stress increase is stressIncrease, up
  // to its logarithm (see finish).
  PendingIncrement prepare(const Sublayer& sublayer, float stressIncrease) const {
    const CompressibilityCurve& curve = curves_[sublayer.curveIndex];
    const float finalPressure = sublayer.overburden + stressIncrease;
    using Form = PendingIncrement::Form;
    switch (curveKind(curve)) {
      case CurveKind::kTabulated: {
        const CurveRead read = locate(sublayer.curveIndex, finalPressure);
        return {read.base, read.rise, read.ratio,
                read.betweenPairs ? Form::kBetweenPairs : Form::kAtPair, read.side};
      }
      case CurveKind::kStrainPressureSlope:
        return {std::fabs(curve.slope) * stressIncrease, 0.0f, 1.0f, Form::kPressureSlope,
                CurveSide::kInside};
      case CurveKind::kStrainLogPressureSlope:
        break;
    }
    if (!(sublayer.overburden > 0.0f) || !(finalPressure > 0.0f))
      return {0.0f, 0.0f, 1.0f, Form::kUndefined, CurveSide::kInside};
    return {0.0f, curve.slope, finalPressure / sublayer.overburden, Form::kLogPressureSlope,
            CurveSide::kInside};
  }

  // The increment, given log10 of the pending ratio; a tabulated strain is taken from the
  // sublayer's initial strain, on the height left after it.
  static float finish(const PendingIncrement& pending, const Sublayer& sublayer,
                      float log10OfRatio) {
    using Form = PendingIncrement::Form;
    switch (pending.form) {
      case Form::kAtPair:
        return (pending.base - sublayer.initialStrain) / (1.0f - sublayer.initialStrain);
      case Form::kBetweenPairs:
        return ((pending.base + pending.rise * log10OfRatio) - sublayer.initialStrain) /
               (1.0f - sublayer.initialStrain);
      case Form::kLogPressureSlope:
        return pending.rise * log10OfRatio;
      default:
        return pending.base;
    }
  }

  // The pressure limit of curve curveIndex on side: its first or its last pressure.
  float limit(std::int32_t curveIndex, CurveSide side) const;

  // F0 of a sublayer of curve curveIndex under its overburden: the curve's strain there,
  // or 0 for a curve given by a slope.
  float initialStrain(std::int32_t curveIndex, float overburden) const;

 private:
  static CurveRead atPair(float strain, CurveSide side) {
    return {strain, 0.0f, 1.0f, false, side};
  }

  const Numbered<CompressibilityCurve>& curves_;
  // [curve][k]: log10(p[k] / p[k - 1]) for k from 2, where p[k - 1] is not 0.0.
  std::vector<std::vector<float>> intervalLog10_;
};

// The stop on the first pressure of 0.0 of a tabulated curve, which the table of curves
// meets as it lists the pairs: status 13, naming the curve's pair record and its pressure.
RunStop zeroPressureStop(const ProblemData& data);

}  // namespace veldor
