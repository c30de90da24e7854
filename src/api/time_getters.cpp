// The getters of the settlement in time: the answer of a completed analysis that asked for it,
// copied out as arrays of doubles.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "api/api_run.h"
#include "api/call_guard.h"
#include "api/copy_values.h"
#include "model/time_results.h"
#include "veldor/veldor_api.h"

namespace {

using veldor::api::copyValues;
using veldor::api::guarded;
using veldor::api::HandleLock;

// Calls body with the time answer of a completed analysis under the handle's lock; 0 when
// there is none.
template <typename Body>
std::int32_t withAnswer(const veldor_run* run, Body body) {
  return guarded<std::int32_t>(0, [&]() -> std::int32_t {
    const HandleLock lock(run);
    if (!lock.held() || run->stage != VELDOR_STAGE_ANALYSED || !run->data->timeResults) return 0;
    return body(*run->data->timeResults);
  });
}

// As withAnswer, with the 1-based point's answer; 0 for a point that names nothing.
template <typename Body>
std::int32_t withPoint(const veldor_run* run, std::int32_t point, Body body) {
  return withAnswer(run, [&](const veldor::TimeResults& results) -> std::int32_t {
    if (point < 1 || static_cast<std::size_t>(point) > results.points.size()) return 0;
    return body(results.points[static_cast<std::size_t>(point - 1)]);
  });
}

// Row `row` (1-based) of rows; nullptr when it names none.
const std::vector<double>* rowAt(const std::vector<std::vector<double>>& rows, std::int32_t row) {
  if (row < 1 || static_cast<std::size_t>(row) > rows.size()) return nullptr;
  return &rows[static_cast<std::size_t>(row - 1)];
}

}  // namespace

extern "C" {

int32_t veldor_get_times(const veldor_run* run, double* out, int32_t capacity) {
  return withAnswer(run, [&](const veldor::TimeResults& results) {
    return copyValues(results.times, out, capacity);
  });
}

int32_t veldor_get_time_stages(const veldor_run* run, veldor_time_stage* out, int32_t capacity) {
  return withAnswer(run, [&](const veldor::TimeResults& results) {
    const std::int32_t count = results.stageCount;
    if (out != nullptr)
      for (std::int32_t e = 0; e < count && e < capacity; ++e) {
        const auto at = static_cast<std::size_t>(e);
        out[e] = {results.stageStarts[at], results.stageEnds[at], results.stageSigns[at]};
      }
    return count;
  });
}

int32_t veldor_get_final_primary(const veldor_run* run, double* out, int32_t capacity) {
  return withAnswer(run, [&](const veldor::TimeResults& results) {
    std::vector<double> finals;
    finals.reserve(results.points.size());
    for (const veldor::PointInTime& point : results.points) finals.push_back(point.finalPrimary);
    return copyValues(finals, out, capacity);
  });
}

int32_t veldor_get_time_settlements(const veldor_run* run, int32_t point, double* settlement,
                                    double* secondary, double* degree, int32_t capacity) {
  return withPoint(run, point, [&](const veldor::PointInTime& answer) {
    copyValues(answer.secondary, secondary, capacity);
    copyValues(answer.degree, degree, capacity);
    return copyValues(answer.settlement, settlement, capacity);
  });
}

int32_t veldor_get_layer_degrees(const veldor_run* run, int32_t point, int32_t layer, double* out,
                                 int32_t capacity) {
  return withPoint(run, point, [&](const veldor::PointInTime& answer) {
    const std::vector<double>* degrees = rowAt(answer.layerDegree, layer);
    return degrees == nullptr ? 0 : copyValues(*degrees, out, capacity);
  });
}

int32_t veldor_get_times_to_degree(const veldor_run* run, int32_t point, double* out,
                                   int32_t capacity) {
  return withPoint(run, point, [&](const veldor::PointInTime& answer) {
    return copyValues(answer.timeToDegree, out, capacity);
  });
}

int32_t veldor_get_isochrone(const veldor_run* run, int32_t point, int32_t isochrone, double* out,
                             int32_t capacity) {
  return withPoint(run, point, [&](const veldor::PointInTime& answer) {
    const std::vector<double>* pressures = rowAt(answer.isochrones, isochrone);
    return pressures == nullptr ? 0 : copyValues(*pressures, out, capacity);
  });
}

}  // extern "C"
