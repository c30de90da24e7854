#include "settlement/finite_results.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "model/capacities.h"
#include "report/data_error_message.h"
#include "report/format/fixed_line.h"
#include "veldor/veldor.h"

namespace veldor {

namespace {

constexpr std::string_view kLoadsBeyondRange =
    "THE LOADINGS, SIZES OR COORDINATES OF THE LOADS LIE BEYOND THE RANGE OF A REAL NUMBER";

std::string pointPlace(const ProblemData& data, std::int32_t point) {
  return FixedLine()
      .text("SETTLEMENT POINT ")
      .text(FreeRecord().add(point).str())
      .text(" (POINT NO. ")
      .text(FreeRecord().add(data.points[point].number).str())
      .text("), ")
      .str();
}

// "FOUND NaN, A SETTLEMENT THAT IS NO FINITE NUMBER: <reason>".
std::int32_t stop(const RunOutputs& outputs, std::string_view where, std::string_view quantity,
                  float value, std::string_view reason) {
  writeDataErrorMessage(outputs, where,
                        FixedLine()
                            .text("FOUND ")
                            .text(FreeRecord().add(value).str())
                            .text(", ")
                            .text(quantity)
                            .text(" THAT IS NO FINITE NUMBER: ")
                            .text(reason)
                            .str());
  return VELDOR_STATUS_INPUT_OUT_OF_RANGE;
}

}  // namespace

std::int32_t checkStressIncreasesFinite(const ProblemData& data, const RunOutputs& outputs) {
  const std::int32_t points = std::max(data.pointCount, 0);
  const std::int32_t depthPoints = std::max(data.depthPointCount, 0);
  const std::int32_t sublayers = std::max(data.sublayerCount, 0);
  for (std::int32_t p = 1; p <= points; ++p) {
    for (std::int32_t k = 1; k <= depthPoints; ++k) {
      const float stress = data.stressIncrease[p][k];
      if (std::isfinite(stress)) continue;
      const std::string where = FixedLine()
                                    .text(pointPlace(data, p))
                                    .text("DEPTH ")
                                    .text(FreeRecord().add(data.depthPoints[k]).str())
                                    .text(":")
                                    .str();
      return stop(outputs, where, "A STRESS INCREASE", stress, kLoadsBeyondRange);
    }
    for (std::int32_t s = 1; s <= sublayers; ++s) {
      const float average = data.averageStressIncrease[p][s];
      if (std::isfinite(average)) continue;
      const std::string where = FixedLine()
                                    .text(pointPlace(data, p))
                                    .text("SUBLAYER ")
                                    .text(FreeRecord().add(s).str())
                                    .text(":")
                                    .str();
      return stop(outputs, where, "AN AVERAGE STRESS INCREASE", average, kLoadsBeyondRange);
    }
  }
  return 0;
}

std::int32_t checkSettlementFinite(const ProblemData& data, std::int32_t point,
                                   std::int32_t sublayer, float settlement,
                                   const RunOutputs& outputs) {
  if (std::isfinite(settlement)) return 0;
  const std::string where = FixedLine()
                                .text(pointPlace(data, point))
                                .text("SUBLAYER ")
                                .text(FreeRecord().add(sublayer).str())
                                .text(":")
                                .str();
  // The stress increases are finite by now: the strains or the slope are not.
  const std::string reason =
      FixedLine()
          .text("THE STRAIN F0 AT THE OVERBURDEN IS ")
          .text(FreeRecord().add(data.sublayers[sublayer].initialStrain).str())
          .text(
              " (1 IS 100 PERCENT, WHERE (F - F0) / (1 - F0) HAS NO VALUE), OR THE STRAINS OR THE "
              "SLOPE OF THE CURVE LIE BEYOND THE RANGE OF A REAL NUMBER")
          .str();
  return stop(outputs, where, "A SETTLEMENT", settlement, reason);
}

}  // namespace veldor
