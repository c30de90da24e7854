#pragma once

#include <cstdint>
#include <functional>

namespace veldor {

// Calls work(i) once for every i in [first, last], spread over at most threadCount threads:
// the calling thread and threadCount - 1 helpers, each taking the next index as it finishes
// the last. Returns when every index is done and every helper has been joined. If a helper
// cannot be started, the threads already running share its indices. The calling thread first
// runs callerFirst, if given, while the helpers already work.
void forEachIndex(std::int32_t first, std::int32_t last, std::int32_t threadCount,
                  const std::function<void(std::int32_t)>& work,
                  const std::function<void()>& callerFirst = {});

}  // namespace veldor
