#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "model/run_observer.h"

namespace veldor {

// Tells the run's observer how many load-and-point pairs the stress step has finished, one
// settlement point (all its loads) at a time. The observer hears only from the thread that
// started the step, in increasing order; the worker threads count their points for it. Once
// the observer asks to stop, the points not yet begun are skipped.
class PointProgress {
 public:
  PointProgress(RunObserver* observer, std::int32_t loadCount, std::int32_t pointCount);

  bool stopped() const { return stop_.load(std::memory_order_relaxed); }
  // Called by any thread when it has added every load beneath one point.
  void pointDone();
  // Called after the workers have joined: gives the observer the final count if the calling
  // thread did not, and returns false when the observer stopped the step.
  bool finish();

 private:
  void report(std::int32_t pointsDone);

  RunObserver* observer_;
  std::int32_t loadCount_;
  std::int32_t pointCount_;
  std::thread::id caller_;
  std::atomic<std::int32_t> pointsDone_{0};
  std::atomic<bool> stop_{false};
  std::int32_t reported_ = 0;  // touched by the calling thread only
};

}  // namespace veldor
