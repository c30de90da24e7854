#include "report/ordered_units.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "parallel/index_workers.h"

namespace veldor {

namespace {

// Below this many values a table stays on the calling thread: starting a thread and holding
// the lines costs about what formatting them on a second core saves.
constexpr std::int64_t kValuesWorthAThread = 20000;

// A unit's lines, held in memory until they are written in order.
class HeldLines final : public TextOutput {
 public:
  void writeLine(std::string_view line) override {
    text_.append(line);
    ends_.push_back(text_.size());
  }

  void writeTo(TextOutput& output) const {
    const std::string_view text = text_;
    std::size_t start = 0;
    for (const std::size_t end : ends_) {
      output.writeLine(text.substr(start, end - start));
      start = end;
    }
  }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

}  // namespace

void writeUnitsInOrder(std::int32_t count, std::int32_t threads,
                       const std::function<void(std::int32_t, TextOutput&)>& writeUnit,
                       TextOutput& output, const std::function<void(std::int32_t)>& afterUnit) {
  if (threads <= 1 || count <= 1) {
    for (std::int32_t unit = 0; unit < count; ++unit) {
      writeUnit(unit, output);
      if (afterUnit) afterUnit(unit);
    }
    return;
  }
  std::vector<HeldLines> units(static_cast<std::size_t>(count));
  std::mutex failureLock;
  std::exception_ptr failure;
  std::atomic<bool> failed{false};
  forEachIndex(0, count - 1, threads, [&](std::int32_t unit) {
    if (failed.load(std::memory_order_relaxed)) return;
    try {
      writeUnit(unit, units[static_cast<std::size_t>(unit)]);
    } catch (...) {
      const std::lock_guard<std::mutex> hold(failureLock);
      if (!failure) failure = std::current_exception();
      failed.store(true, std::memory_order_relaxed);
    }
  });
  if (failure) std::rethrow_exception(failure);
  for (std::int32_t unit = 0; unit < count; ++unit) {
    units[static_cast<std::size_t>(unit)].writeTo(output);
    if (afterUnit) afterUnit(unit);
  }
}

std::int32_t threadsForTable(std::int64_t values) {
  if (values < kValuesWorthAThread) return 1;
  return std::max(1, static_cast<std::int32_t>(std::thread::hardware_concurrency()));
}

}  // namespace veldor
