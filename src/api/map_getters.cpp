// The getters of the map: the final settlements of a completed analysis at the map's points.
#include <cstdint>

#include "api/api_run.h"
#include "api/call_guard.h"
#include "api/map_distortion.h"
#include "api/stop_details.h"
#include "input/map_layout.h"
#include "veldor/veldor_api.h"

namespace {

using veldor::api::guarded;
using veldor::api::HandleLock;

// Whether the handle holds the settlements of its map: an analysis completed with one.
bool hasMapResults(const veldor_run& run) {
  // mapSettlement is read only when both conditions hold.
  return run.stage == VELDOR_STAGE_ANALYSED && run.problem.map.has_value();
}

}  // namespace

extern "C" {

int32_t veldor_get_map_size(const veldor_run* run, int32_t* count_x, int32_t* count_y) {
  // Null outputs are refused before the handle is locked.
  if (count_x == nullptr || count_y == nullptr) return VELDOR_STATUS_INVALID_ARGUMENT;
  return guarded<std::int32_t>(VELDOR_STATUS_INTERNAL_FAILURE, [&]() -> std::int32_t {
    const HandleLock lock(run);
    if (!lock.held()) return veldor::api::refusal(run);
    *count_x = 0;
    *count_y = 0;
    // The counts are zeroed first, so a run without map results reports 0 by 0 with status 0
    // rather than an error.
    if (!hasMapResults(*run)) return 0;
    const veldor::MapLayout layout(*run->problem.map);
    *count_x = layout.columns();
    *count_y = layout.rows();
    return 0;
  });
}

int32_t veldor_get_map_values(const veldor_run* run, double* x, double* y, double* settlement,
                              int32_t capacity) {
  return guarded<std::int32_t>(0, [&]() -> std::int32_t {
    const HandleLock lock(run);
    if (!lock.held() || !hasMapResults(*run)) return 0;
    const veldor::MapLayout layout(*run->problem.map);
    const auto count = static_cast<std::int32_t>(layout.count());
    // At most capacity values are written, but the full count is returned so the caller can tell
    // its buffers were short. For example, 120 points with capacity 50 write 50 and return 120.
    // Any of x, y or settlement may be null to skip it.
    for (std::int32_t k = 0; k < count && k < capacity; ++k) {
      const veldor::MapPosition position = layout.at(k);
      if (x != nullptr) x[k] = position.x;
      if (y != nullptr) y[k] = position.y;
      if (settlement != nullptr) settlement[k] = run->mapSettlement[static_cast<std::size_t>(k)];
    }
    return count;
  });
}

int32_t veldor_get_map_judgement(const veldor_run* run, veldor_map_judgement* out) {
  return guarded<std::int32_t>(0, [&]() -> std::int32_t {
    const HandleLock lock(run);
    // out is cleared before any check, so every 0 return leaves it all zeros.
    if (out != nullptr) *out = veldor_map_judgement{};
    // Without a limit the grid's pairs are not worked at all.
    if (!lock.held() || !hasMapResults(*run) ||
        !run->problem.distortion.limits.angularDistortion.given())
      return 0;
    const auto distortion = veldor::api::mapGridDistortion(*run);
    if (!distortion || !distortion->grid.limit) return 0;
    // A null out still returns 1, which reports that a judgement exists without filling anything
    // in.
    if (out == nullptr) return 1;
    out->limit = *distortion->grid.limit;
    veldor::api::copyText(out->criterion, distortion->criterion);
    const auto judged = veldor::api::judgedDirections(distortion->grid);
    // The four slots are along x, along y, diagonal and all. A direction without pairs gets a
    // worst ratio of 0.
    for (std::size_t d = 0; d < judged.size(); ++d) {
      out->pairs[d] = static_cast<std::int64_t>(judged[d].count.compared);
      out->over_limit[d] = static_cast<std::int64_t>(judged[d].count.overLimit);
      out->worst_ratio[d] = judged[d].worstRatio.value_or(0.0);
    }
    return 1;
  });
}

}  // extern "C"
