#include "settlement/finite_results.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "model/capacities.h"
#include "model/value_text.h"
#include "settlement/sublayer_stop.h"
#include "veldor/veldor.h"

namespace veldor {

namespace {

constexpr std::string_view kLoadsBeyondRange =
    "THE LOADINGS, SIZES OR COORDINATES OF THE LOADS LIE BEYOND THE RANGE OF A REAL NUMBER";

// FOUND NaN, A SETTLEMENT THAT IS NO FINITE NUMBER: <reason>.
RunStop notFinite(std::string place, std::string_view quantity, float value,
                  std::string_view reason) {
  RunStop stop;
  stop.status = VELDOR_STATUS_INPUT_OUT_OF_RANGE;
  stop.kind = StopKind::kDataError;
  stop.record = std::move(place);
  stop.found = valueText(value);
  stop.what = quantity;
  stop.what.append(" THAT IS NO FINITE NUMBER: ").append(reason);
  return stop;
}

}  // namespace

RunStop checkStressIncreasesFinite(const ProblemData& data) {
  const std::int32_t points = std::max(data.pointCount, 0);
  const std::int32_t depthPoints = std::max(data.depthPointCount, 0);
  const std::int32_t sublayers = std::max(data.sublayerCount, 0);
  for (std::int32_t p = 1; p <= points; ++p) {
    for (std::int32_t k = 1; k <= depthPoints; ++k) {
      const float stress = data.stressIncrease[p][k];
      if (std::isfinite(stress)) continue;
      return notFinite(
          pointPlace(data, p, std::string("DEPTH ").append(valueText(data.depthPoints[k]))),
          "A STRESS INCREASE", stress, kLoadsBeyondRange);
    }
    for (std::int32_t s = 1; s <= sublayers; ++s) {
      const float average = data.averageStressIncrease[p][s];
      if (std::isfinite(average)) continue;
      return notFinite(pointPlace(data, p, std::string("SUBLAYER ").append(valueText(s))),
                       "AN AVERAGE STRESS INCREASE", average, kLoadsBeyondRange);
    }
  }
  return {};
}

RunStop checkSettlementFinite(const ProblemData& data, std::int32_t point, std::int32_t sublayer,
                              float settlement) {
  if (std::isfinite(settlement)) return {};
  // The stress increases are finite by now: the strains or the slope are not.
  std::string reason = "THE STRAIN F0 AT THE OVERBURDEN IS ";
  reason.append(valueText(data.sublayers[sublayer].initialStrain))
      .append(
          " (1 IS 100 PERCENT, WHERE (F - F0) / (1 - F0) HAS NO VALUE), OR THE STRAINS OR THE "
          "SLOPE OF THE CURVE LIE BEYOND THE RANGE OF A REAL NUMBER");
  return notFinite(pointPlace(data, point, std::string("SUBLAYER ").append(valueText(sublayer))),
                   "A SETTLEMENT", settlement, reason);
}

}  // namespace veldor
