/*
 * Counts finished points atomically from any thread, but reports to the observer only from the
 * constructing thread. finish sends the final count.
 */
#include "stress/point_progress.h"

namespace veldor {

// A step with no loads never reports, because the observer is then null.
PointProgress::PointProgress(RunObserver* observer, std::int32_t loadCount, std::int32_t pointCount)
    : observer_(loadCount > 0 ? observer : nullptr),
      loadCount_(loadCount),
      pointCount_(pointCount),
      caller_(std::this_thread::get_id()) {}

void PointProgress::pointDone() {
  const std::int32_t done = pointsDone_.fetch_add(1, std::memory_order_relaxed) + 1;
  // Only the caller thread reads or writes reported_, so it needs no atomic.
  if (observer_ != nullptr && std::this_thread::get_id() == caller_ && done > reported_) {
    report(done);
  }
}

bool PointProgress::finish() {
  if (observer_ != nullptr && !stopped() && reported_ < pointCount_) report(pointCount_);
  return !stopped();
}

void PointProgress::report(std::int32_t pointsDone) {
  reported_ = pointsDone;
  // For example, 3 points done with 4 loads reports 12 pairs.
  if (!observer_->stressProgress(pointsDone * loadCount_, pointCount_ * loadCount_)) {
    stop_.store(true, std::memory_order_relaxed);
  }
}

}  // namespace veldor
