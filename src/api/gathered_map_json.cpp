// The results document's map object for settlements computed elsewhere: a map whose points
// were split into tasks (on a cluster) and gathered in the map's order.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "api/api_run.h"
#include "api/call_guard.h"
#include "api/map_results_json.h"
#include "input/map_layout.h"
#include "veldor/veldor_api.h"

using veldor::api::guarded;
using veldor::api::HandleLock;

extern "C" {

size_t veldor_map_results_json_text(const veldor_run* run, const double* settlement, int64_t count,
                                    char* buffer, size_t capacity) {
  return guarded<size_t>(0, [&]() -> size_t {
    const HandleLock lock(run);
    if (!lock.held() || !run->problem.map || settlement == nullptr || count < 1 ||
        count != veldor::MapLayout(*run->problem.map).count())
      return veldor::api::copyOut("", buffer, capacity);
    const std::span<const double> settlements(settlement, static_cast<std::size_t>(count));
    for (const double value : settlements)
      if (!std::isfinite(value)) return veldor::api::copyOut("", buffer, capacity);
    // The caller holds the settlements and positions: the object leaves them out.
    auto document = veldor::api::mapResultsJson(run->problem, settlements);
    document.erase("settlements");
    document.erase("points");
    return veldor::api::copyOut(
        document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), buffer,
        capacity);
  });
}

}  // extern "C"
