#pragma once

#include <cstdint>
#include <functional>
#include <thread>

namespace veldor {

// The one way the engine and its runner share work among threads.
//
// Calls work(i) once for every i in [first, last], spread over at most threadCount threads:
// the calling thread and threadCount - 1 helpers, each taking the next index as it finishes
// the last. The calling thread first runs callerFirst, if given, while the helpers already
// work. Returns when every index is done and every helper has been joined, with the number
// of threads that shared the work (the calling thread included).
//
// A helper that cannot be started (the process may have no more threads, or no memory for
// one) leaves its share to the threads already running, down to the calling thread alone.
// When work or callerFirst throws, no further index is begun; once every helper is joined the
// first exception is thrown again on the calling thread.
std::int32_t forEachIndex(std::int32_t first, std::int32_t last, std::int32_t threadCount,
                          const std::function<void(std::int32_t)>& work,
                          const std::function<void()>& callerFirst = {});

// Starts a thread running body, or throws as std::thread's constructor does.
using HelperStarter = std::function<std::thread(std::function<void()> body)>;

// The same with the helpers started by startHelper instead of std::thread's constructor.
std::int32_t forEachIndex(const HelperStarter& startHelper, std::int32_t first, std::int32_t last,
                          std::int32_t threadCount, const std::function<void(std::int32_t)>& work,
                          const std::function<void()>& callerFirst = {});

}  // namespace veldor
