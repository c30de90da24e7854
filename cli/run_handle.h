#pragma once

#include <cstdint>
#include <memory>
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

// The whole text of a text getter of the library, called as get(buffer, capacity).
template <typename Getter>
std::string wholeText(Getter get) {
  std::string text(get(nullptr, 0), '\0');
  if (!text.empty()) get(text.data(), text.size() + 1);
  return text;
}
