#include "settlement/compressibility_curve.h"

#include <algorithm>
#include <cmath>

#include "elementary/elementary.h"
#include "model/value_text.h"
#include "veldor/veldor.h"

namespace veldor {

namespace {

void warnOutOfRange(RunObserver* warnings, float pressure, float limit, std::int32_t curveIndex,
                    bool above) {
  if (warnings != nullptr) warnings->rangeWarning({curveIndex, above, pressure, limit});
}

}  // namespace

CurveKind curveKind(const CompressibilityCurve& curve) {
  if (curve.pairCount >= 2) return CurveKind::kTabulated;
  return curve.slope < 0.0f ? CurveKind::kStrainPressureSlope : CurveKind::kStrainLogPressureSlope;
}

float StrainAtPressure(const ProblemData& data, std::int32_t curveIndex, float pressure,
                       RunObserver* warnings) {
  const CompressibilityCurve& curve = data.curves[curveIndex];
  const auto& f = curve.strain;
  const auto& p = curve.pressure;
  for (std::int32_t k = 1; k <= curve.pairCount; ++k) {
    const float d = pressure - p[k];
    if (d < 0.0f && k == 1) {
      warnOutOfRange(warnings, pressure, p[1], curveIndex, false);
      return f[1];
    }
    if (d < 0.0f) {
      // Toward a lower pressure of 0.0 the log-linear rule tends to the upper strain.
      if (p[k - 1] == 0.0f) return f[k];
      return f[k - 1] + (f[k] - f[k - 1]) / elementary::log10(p[k] / p[k - 1]) *
                            elementary::log10(pressure / p[k - 1]);
    }
    if (d == 0.0f) return f[k];
  }
  const std::int32_t last = curve.pairCount;
  warnOutOfRange(warnings, pressure, p[last], curveIndex, true);
  return f[last];
}

float initialStrain(const ProblemData& data, std::int32_t curveIndex, float overburden) {
  if (curveKind(data.curves[curveIndex]) != CurveKind::kTabulated) return 0.0f;
  return StrainAtPressure(data, curveIndex, overburden, nullptr);
}

std::optional<float> strainIncrement(const ProblemData& data, const Sublayer& sublayer,
                                     float stressIncrease, RunObserver& warnings) {
  const CompressibilityCurve& curve = data.curves[sublayer.curveIndex];
  const float finalPressure = sublayer.overburden + stressIncrease;
  switch (curveKind(curve)) {
    case CurveKind::kTabulated: {
      const float strain = StrainAtPressure(data, sublayer.curveIndex, finalPressure, &warnings);
      return (strain - sublayer.initialStrain) / (1.0f - sublayer.initialStrain);
    }
    case CurveKind::kStrainPressureSlope:
      return std::fabs(curve.slope) * stressIncrease;
    case CurveKind::kStrainLogPressureSlope:
      break;
  }
  if (!(sublayer.overburden > 0.0f) || !(finalPressure > 0.0f)) return std::nullopt;
  return curve.slope * elementary::log10(finalPressure / sublayer.overburden);
}

RunStop zeroPressureStop(const ProblemData& data) {
  RunStop stop;
  stop.status = VELDOR_STATUS_ZERO_CURVE_PRESSURE;
  stop.kind = StopKind::kZeroPressure;
  stop.field = 2;
  stop.fieldName = "PRESSURE P";
  stop.what = "THE VERTICAL PRESSURE SHOULD BE GREATER THAN 0.0";
  const std::int32_t curves = std::clamp(data.curveCount, 0, data.curves.last());
  for (std::int32_t c = 1; c <= curves; ++c) {
    const CompressibilityCurve& curve = data.curves[c];
    for (std::int32_t k = 1; k <= std::min(curve.pairCount, curve.strain.last()); ++k) {
      if (curve.pressure[k] != 0.0f) continue;
      stop.record = "CURVE ";
      stop.record.append(valueText(c)).append(" PAIR RECORD");
      stop.recordNumber = k;
      stop.found = valueText(curve.pressure[k]);
      return stop;
    }
  }
  return stop;
}

}  // namespace veldor
