#include "settlement/compressibility_curve.h"

#include <algorithm>
#include <cmath>

#include "elementary/elementary.h"
#include "model/value_text.h"
#include "veldor/veldor.h"

namespace veldor {

CurveLookup::CurveLookup(const ProblemData& data)
    : curves_(data.curves),
      intervalLog10_(static_cast<std::size_t>(std::max(data.curves.last(), 0)) + 1) {
  for (std::int32_t c = 1; c <= data.curves.last(); ++c) {
    const CompressibilityCurve& curve = data.curves[c];
    const auto& p = curve.pressure;
    const std::int32_t pairs = std::min(curve.pairCount, p.last());
    std::vector<float>& logs = intervalLog10_[static_cast<std::size_t>(c)];
    logs.assign(static_cast<std::size_t>(std::max(pairs, 0)) + 1, 0.0f);
    for (std::int32_t k = 2; k <= pairs; ++k) {
      if (p[k - 1] != 0.0f) logs[static_cast<std::size_t>(k)] = elementary::log10(p[k] / p[k - 1]);
    }
  }
}

float CurveLookup::limit(std::int32_t curveIndex, CurveSide side) const {
  const CompressibilityCurve& curve = curves_[curveIndex];
  return curve.pressure[side == CurveSide::kBelow ? 1 : curve.pairCount];
}

float CurveLookup::strainAt(std::int32_t curveIndex, float pressure) const {
  const CurveRead read = locate(curveIndex, pressure);
  return strainOf(read, read.betweenPairs ? elementary::log10(read.ratio) : 0.0f);
}

float CurveLookup::initialStrain(std::int32_t curveIndex, float overburden) const {
  if (curveKind(curves_[curveIndex]) != CurveKind::kTabulated) return 0.0f;
  return strainAt(curveIndex, overburden);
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
