// The distortion checks of the library interface: set and read as the problem document's
// "distortion" object, and their outcome copied out of a completed analysis.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>

#include "api/api_run.h"
#include "api/call_guard.h"
#include "api/distortion_outcome.h"
#include "api/stop_details.h"
#include "problem_json/problem_json_reader.h"
#include "problem_json/problem_json_writer.h"
#include "veldor/veldor_api.h"

namespace {

using namespace veldor::distortion;
using veldor::api::copyText;
using veldor::api::guarded;
using veldor::api::HandleLock;

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

veldor_judged judgedRecord(const Judged& judged) {
  veldor_judged record{};
  record.value = judged.value;
  record.limit = judged.limit ? *judged.limit : kNone;
  record.ratio = judged.limit ? judged.ratio : kNone;
  record.exceeds = judged.exceeds ? 1 : 0;
  copyText(record.criterion, judged.criterion);
  return record;
}

veldor_distortion_check pairRecord(const PairCheck& pair) {
  veldor_distortion_check record{};
  record.kind = VELDOR_DISTORTION_PAIR;
  copyText(record.id, pair.id);
  record.point_count = static_cast<std::int32_t>(pair.points.size());
  record.differential = pair.distortion.differential;
  record.distance = pair.distortion.distance;
  record.angular_distortion = judgedRecord(pair.angularDistortion);
  copyText(record.tilt_of, pair.tiltOf);
  return record;
}

veldor_distortion_check lineRecord(const LineCheck& line) {
  const LineDistortion& made = line.distortion;
  veldor_distortion_check record{};
  record.kind = VELDOR_DISTORTION_LINE;
  copyText(record.id, line.id);
  record.point_count = static_cast<std::int32_t>(line.points.size());
  record.worst = static_cast<std::int32_t>(made.worstSpan + 1);
  record.differential = made.spans[made.worstSpan].differential;
  record.distance = made.spans[made.worstSpan].distance;
  record.angular_distortion = judgedRecord(line.angularDistortion);
  record.length = made.length;
  record.sagging_point = made.sagging.point == 0 ? 0 : line.points[made.sagging.point];
  record.sagging_displacement = made.sagging.displacement;
  record.sagging = judgedRecord(line.sagging);
  record.hogging_point = made.hogging.point == 0 ? 0 : line.points[made.hogging.point];
  record.hogging_displacement = made.hogging.displacement;
  record.hogging = judgedRecord(line.hogging);
  return record;
}

veldor_distortion_check footprintRecord(const FootprintCheck& footprint) {
  const FootprintDistortion& made = footprint.distortion;
  veldor_distortion_check record{};
  record.kind = VELDOR_DISTORTION_FOOTPRINT;
  copyText(record.id, footprint.id);
  record.point_count = static_cast<std::int32_t>(footprint.points.size());
  record.worst = static_cast<std::int32_t>(made.worstSide + 1);
  record.differential = made.sides[made.worstSide].differential;
  record.distance = made.sides[made.worstSide].distance;
  record.angular_distortion = judgedRecord(footprint.angularDistortion);
  record.tilt_x = made.tilt.alongX;
  record.tilt_y = made.tilt.alongY;
  record.tilt = made.tiltMagnitude;
  record.steepest_x = made.steepestX;
  record.steepest_y = made.steepestY;
  record.largest_residual_point = footprint.points[footprint.largestResidual];
  record.largest_residual = made.residuals[footprint.largestResidual];
  return record;
}

std::int32_t kindCode(CheckKind kind) {
  switch (kind) {
    case CheckKind::kPair:
      return VELDOR_DISTORTION_PAIR;
    case CheckKind::kLine:
      return VELDOR_DISTORTION_LINE;
    default:
      return VELDOR_DISTORTION_FOOTPRINT;
  }
}

std::int32_t measureCode(JudgedMeasure measure) {
  switch (measure) {
    case JudgedMeasure::kAngularDistortion:
      return VELDOR_DISTORTION_ANGULAR;
    case JudgedMeasure::kSagging:
      return VELDOR_DISTORTION_SAGGING;
    default:
      return VELDOR_DISTORTION_HOGGING;
  }
}

// Copies the records of a list into out; returns how many there are.
template <typename Item, typename Record, typename MakeRecord>
std::int32_t copyRecords(const std::vector<Item>& items, Record* out, std::int32_t capacity,
                         MakeRecord makeRecord) {
  const auto count = static_cast<std::int32_t>(items.size());
  if (out != nullptr)
    for (std::int32_t k = 0; k < count && k < capacity; ++k)
      out[k] = makeRecord(items[static_cast<std::size_t>(k)]);
  return count;
}

// Calls body with the worked checks of a completed analysis under the handle's lock; 0 when
// there are none.
template <typename Body>
std::int32_t withOutcome(const veldor_run* run, Body body) {
  return guarded<std::int32_t>(0, [&]() -> std::int32_t {
    const HandleLock lock(run);
    if (!lock.held()) return 0;
    const auto outcome = veldor::api::distortionOutcome(*run);
    if (!outcome) return 0;
    const auto* results = std::get_if<DistortionResults>(&*outcome);
    return results == nullptr ? 0 : body(*results);
  });
}

}  // namespace

extern "C" {

int32_t veldor_set_distortion_json(veldor_run* run, const char* text, size_t length) {
  if (text == nullptr) return VELDOR_STATUS_INVALID_ARGUMENT;
  return guarded<std::int32_t>(VELDOR_STATUS_INTERNAL_FAILURE, [&]() -> std::int32_t {
    const HandleLock lock(run);
    if (!lock.held()) return veldor::api::refusal(run);
    auto read = veldor::problem_json::readDistortionJson(std::string_view(text, length));
    if (const auto* error = std::get_if<veldor::problem_json::DocumentError>(&read))
      return error->status;
    run->problem.distortion = std::move(std::get<veldor::DistortionRequest>(read));
    // The checks change no stress increase and no settlement.
    run->changed(true);
    return 0;
  });
}

size_t veldor_distortion_json_text(const veldor_run* run, char* buffer, size_t capacity) {
  return guarded<size_t>(0, [&]() -> size_t {
    const HandleLock lock(run);
    if (!lock.held()) return veldor::api::copyOut("", buffer, capacity);
    const auto written = veldor::problem_json::writeDistortionJson(run->problem.distortion);
    const auto* text = std::get_if<std::string>(&written);
    return veldor::api::copyOut(text == nullptr ? std::string() : *text, buffer, capacity);
  });
}

int32_t veldor_get_distortion_checks(const veldor_run* run, int32_t kind,
                                     veldor_distortion_check* out, int32_t capacity) {
  return withOutcome(run, [&](const DistortionResults& results) -> std::int32_t {
    switch (kind) {
      case VELDOR_DISTORTION_PAIR:
        return copyRecords(results.pairs, out, capacity, pairRecord);
      case VELDOR_DISTORTION_LINE:
        return copyRecords(results.lines, out, capacity, lineRecord);
      case VELDOR_DISTORTION_FOOTPRINT:
        return copyRecords(results.footprints, out, capacity, footprintRecord);
      default:
        return 0;
    }
  });
}

int32_t veldor_get_distortion_worst(const veldor_run* run, veldor_distortion_exceedance* out,
                                    int32_t capacity) {
  return withOutcome(run, [&](const DistortionResults& results) {
    return copyRecords(results.worst, out, capacity, [](const Exceedance& over) {
      veldor_distortion_exceedance record{};
      record.kind = kindCode(over.kind);
      record.check = static_cast<std::int32_t>(over.check + 1);
      record.measure = measureCode(over.measure);
      record.first_point = over.points.empty() ? 0 : over.points[0];
      record.second_point = over.points.size() < 2 ? 0 : over.points[1];
      record.value = over.value;
      record.limit = over.limit;
      record.ratio = over.ratio;
      return record;
    });
  });
}

int32_t veldor_get_distortion_points(const veldor_run* run, int32_t kind, int32_t check,
                                     int32_t* out, int32_t capacity) {
  return guarded<std::int32_t>(0, [&]() -> std::int32_t {
    const HandleLock lock(run);
    if (!lock.held()) return 0;
    const veldor::DistortionRequest& request = run->problem.distortion;
    const auto pick = [&](const auto& checks) -> const std::vector<std::int32_t>* {
      if (check < 1 || static_cast<std::size_t>(check) > checks.size()) return nullptr;
      return &checks[static_cast<std::size_t>(check - 1)].points;
    };
    const std::vector<std::int32_t>* points = kind == VELDOR_DISTORTION_PAIR   ? pick(request.pairs)
                                              : kind == VELDOR_DISTORTION_LINE ? pick(request.lines)
                                              : kind == VELDOR_DISTORTION_FOOTPRINT
                                                  ? pick(request.footprints)
                                                  : nullptr;
    if (points == nullptr) return 0;
    return copyRecords(*points, out, capacity, [](std::int32_t point) { return point; });
  });
}

}  // extern "C"
