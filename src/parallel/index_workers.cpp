#include "parallel/index_workers.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace veldor {

void forEachIndex(std::int32_t first, std::int32_t last, std::int32_t threadCount,
                  const std::function<void(std::int32_t)>& work,
                  const std::function<void()>& callerFirst) {
  if (last < first) {
    if (callerFirst) callerFirst();
    return;
  }
  std::atomic<std::int32_t> next{first};
  const auto takeUntilDone = [&] {
    for (std::int32_t i = next.fetch_add(1); i <= last; i = next.fetch_add(1)) work(i);
  };
  const std::int32_t helpers = std::min(threadCount, last - first + 1) - 1;
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(std::max(helpers, 0)));
  for (std::int32_t t = 0; t < helpers; ++t) {
    try {
      threads.emplace_back(takeUntilDone);
    } catch (const std::system_error&) {
      break;
    }
  }
  if (callerFirst) callerFirst();
  takeUntilDone();
  for (std::thread& thread : threads) thread.join();
}

}  // namespace veldor
