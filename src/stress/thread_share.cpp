#include "stress/thread_share.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace veldor {

std::int32_t threadsFor(const StressOptions& options, double evaluations, std::int32_t points) {
  std::int32_t threads = options.threads;
  if (threads <= 0) threads = static_cast<std::int32_t>(std::thread::hardware_concurrency());
  const double worthwhile =
      std::max(1.0, std::floor(evaluations / std::max(options.evaluationsPerThread, 1.0)));
  const auto most = static_cast<std::int32_t>(std::min<double>(points, worthwhile));
  return std::max(1, std::min(threads, most));  // one thread also when there is no point
}

}  // namespace veldor
