#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "veldor/veldor_api.h"

// One analysis of the library, destroyed with its owner.
using RunHandle = std::unique_ptr<veldor_run, decltype(&veldor_run_destroy)>;

inline RunHandle createRunHandle() { return {veldor_run_create(), &veldor_run_destroy}; }

// Every record an array getter of the library has.
template <typename Record>
std::vector<Record> allRecords(const veldor_run* run,
                               std::int32_t (*get)(const veldor_run*, Record*, std::int32_t)) {
  std::vector<Record> records(static_cast<std::size_t>(get(run, nullptr, 0)));
  const std::int32_t capacity = static_cast<std::int32_t>(records.size());
  records.resize(static_cast<std::size_t>(get(run, records.data(), capacity)));
  return records;
}

// The whole text of a text getter of the library, called as get(buffer, capacity): asked for
// its size first, or, given a capacity, into a buffer of that size first, so that a text that
// fits is made once. A getter answers 0 when it fails inside (out of memory): after a
// completed analysis every text has something, and a second call answers what the first did,
// so anything else is that failure, thrown as std::bad_alloc.
template <typename Getter>
std::string wholeText(const veldor_run* run, Getter get, std::size_t capacity = 0) {
  std::string text(capacity, '\0');
  const std::size_t size = get(capacity > 0 ? text.data() : nullptr, capacity);
  bool whole = true;
  if (size < capacity) {
    text.resize(size);
  } else {
    text.assign(size, '\0');
    whole = text.empty() || get(text.data(), text.size() + 1) == text.size();
  }
  veldor_summary summary{};
  veldor_get_summary(run, &summary);
  if (!whole || (text.empty() && summary.stage == VELDOR_STAGE_ANALYSED)) throw std::bad_alloc();
  return text;
}
