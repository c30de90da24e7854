#include "parallel/index_workers.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "parallel/exception_state.h"

namespace veldor {

namespace {

// The first exception of any thread, kept until every thread is joined; the others stop
// taking indices once there is one.
class FirstFailure {
 public:
  bool happened() const { return happened_.load(std::memory_order_acquire); }

  void keep(std::exception_ptr failure) noexcept {
    const std::lock_guard guard(lock_);
    if (!failure_) failure_ = std::move(failure);
    happened_.store(true, std::memory_order_release);
  }

  void throwIfAny() {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  std::mutex lock_;
  std::exception_ptr failure_;
  std::atomic<bool> happened_{false};
};

}  // namespace

std::int32_t forEachIndex(std::int32_t first, std::int32_t last, std::int32_t threadCount,
                          const std::function<void(std::int32_t)>& work,
                          const std::function<void()>& callerFirst) {
  const HelperStarter startThread = [](std::function<void()> body) {
    return std::thread(std::move(body));
  };
  return forEachIndex(startThread, first, last, threadCount, work, callerFirst);
}

std::int32_t forEachIndex(const HelperStarter& startHelper, std::int32_t first, std::int32_t last,
                          std::int32_t threadCount, const std::function<void(std::int32_t)>& work,
                          const std::function<void()>& callerFirst) {
  // Indices are taken in 64 bits, so that taking past last never overflows.
  std::atomic<std::int64_t> next{first};
  FirstFailure failure;
  const auto takeUntilDone = [&]() noexcept {
    prepareExceptionState();
    try {
      for (std::int64_t i = next.fetch_add(1); i <= last && !failure.happened();
           i = next.fetch_add(1)) {
        work(static_cast<std::int32_t>(i));
      }
    } catch (...) {
      failure.keep(std::current_exception());
    }
  };
  const std::int64_t indices = std::max<std::int64_t>(std::int64_t{last} - first + 1, 0);
  const std::int64_t helpers = std::min<std::int64_t>(threadCount, indices) - 1;
  std::vector<std::thread> threads;
  try {
    threads.reserve(static_cast<std::size_t>(std::max<std::int64_t>(helpers, 0)));
    for (std::int64_t t = 0; t < helpers; ++t) threads.push_back(startHelper(takeUntilDone));
  } catch (...) {
    // No room for another thread: those already running share its indices.
  }
  if (callerFirst) {
    try {
      callerFirst();
    } catch (...) {
      failure.keep(std::current_exception());
    }
  }
  takeUntilDone();
  for (std::thread& thread : threads) thread.join();
  failure.throwIfAny();
  return static_cast<std::int32_t>(threads.size()) + 1;
}

}  // namespace veldor
