// The map of the library interface as the problem document's "map" object, and the plan
// positions of its points before any analysis.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "api/api_run.h"
#include "api/call_guard.h"
#include "input/map_layout.h"
#include "problem_json/problem_json_reader.h"
#include "problem_json/problem_json_writer.h"
#include "veldor/veldor_api.h"

using veldor::api::guarded;
using veldor::api::HandleLock;

extern "C" {

int32_t veldor_set_map_json(veldor_run* run, const char* text, size_t length) {
  // A null text is refused before the handle is locked.
  if (text == nullptr) return VELDOR_STATUS_INVALID_ARGUMENT;
  return guarded<std::int32_t>(VELDOR_STATUS_INTERNAL_FAILURE, [&]() -> std::int32_t {
    const HandleLock lock(run);
    if (!lock.held()) return veldor::api::refusal(run);
    auto read = veldor::problem_json::readMapJson(std::string_view(text, length));
    // A document error returns its status and leaves the current map as it was.
    if (const auto* error = std::get_if<veldor::problem_json::DocumentError>(&read))
      return error->status;
    // An empty optional is accepted and removes the map.
    run->problem.map = std::move(std::get<std::optional<veldor::MapRequest>>(read));
    // The map moves no stress increase of the problem's own points.
    run->changed(true);
    return 0;
  });
}

size_t veldor_map_json_text(const veldor_run* run, char* buffer, size_t capacity) {
  return guarded<size_t>(0, [&]() -> size_t {
    const HandleLock lock(run);
    if (!lock.held()) return veldor::api::copyOut("", buffer, capacity);
    const auto written = veldor::problem_json::writeMapJson(run->problem.map);
    const auto* text = std::get_if<std::string>(&written);
    // If the writer fails, an empty text is copied out.
    return veldor::api::copyOut(text == nullptr ? std::string() : *text, buffer, capacity);
  });
}

int32_t veldor_get_map_positions(const veldor_run* run, int32_t first, int32_t count, double* x,
                                 double* y) {
  return guarded<std::int32_t>(0, [&]() -> std::int32_t {
    const HandleLock lock(run);
    // A negative first gives 0 rather than reading before the map's start.
    if (!lock.held() || !run->problem.map || first < 0) return 0;
    const veldor::MapLayout layout(*run->problem.map);
    std::int32_t given = 0;
    // Positions are written from point first onward, at most count of them and never past the
    // layout's end; the number written is returned. For example, 100 points with first 95 and
    // count 10 give 5, and a count of 0 or less gives 0.
    for (std::int64_t k = first; given < count && k < layout.count(); ++k, ++given) {
      const veldor::MapPosition position = layout.at(k);
      if (x != nullptr) x[given] = position.x;
      if (y != nullptr) y[given] = position.y;
    }
    return given;
  });
}

}  // extern "C"
