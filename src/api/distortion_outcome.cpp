#include "api/distortion_outcome.h"

#include <charconv>
#include <string>
#include <vector>

#include "api/result_records.h"
#include "model/unit_system.h"
#include "report/format/number_text.h"

namespace veldor::api {

namespace {

// The double nearest to a float's shortest decimal form, as the results document writes it.
double documentNumber(float value) {
  const std::string text = shortestText(value);
  double nearest = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), nearest);
  return nearest;
}

}  // namespace

std::optional<std::variant<distortion::DistortionResults, Issue>> distortionOutcome(
    const veldor_run& run) {
  if (run.stage != VELDOR_STAGE_ANALYSED || run.problem.distortion.empty()) return std::nullopt;
  const ProblemData& data = *run.data;
  std::vector<distortion::ProblemPoint> points;
  for (std::int32_t p = 1; p <= data.pointCount; ++p) {
    const veldor_point point = pointRecord(data, p);
    points.push_back(
        {documentNumber(point.x), documentNumber(point.y), documentNumber(point.total_settlement)});
  }
  // Inches to the foot, millimetres to the metre.
  const double settlementPerLength = data.unitSystem == kUsGravitational ? 12.0 : 1000.0;
  return distortion::checkDistortion(run.problem.distortion, points, settlementPerLength);
}

}  // namespace veldor::api
