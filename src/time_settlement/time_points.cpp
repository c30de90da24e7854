#include "time_settlement/time_points.h"

#include <algorithm>

#include "elementary/double_functions.h"

namespace veldor::consolidation {

std::vector<double> requestedTimes(const TimeRequest& request) {
  std::vector<double> times = request.times;
  const std::int32_t count = request.timeCount;
  if (count >= 1) times.push_back(request.firstTime);
  if (count >= 2) {
    const double span = elementary::naturalLog(request.lastTime / request.firstTime);
    for (std::int32_t k = 1; k + 1 < count; ++k)
      times.push_back(request.firstTime * elementary::exponential(span * static_cast<double>(k) /
                                                                  static_cast<double>(count - 1)));
    times.push_back(request.lastTime);
  }
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());
  return times;
}

}  // namespace veldor::consolidation
