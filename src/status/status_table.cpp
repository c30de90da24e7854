#include "status/status_table.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace veldor::status {

namespace {

// Increasing values, the routine's statuses before those of the interface alone, so that the
// run stops are one stretch of the table.
constexpr bool inOrder() {
  for (std::size_t i = 1; i < std::size(kStatuses); ++i) {
    if (kStatuses[i - 1].value >= kStatuses[i].value) return false;
    if (kStatuses[i - 1].source == Source::kInterface && kStatuses[i].source == Source::kRoutine)
      return false;
  }
  return true;
}
static_assert(inOrder(), "the status table is in increasing order, the routine's statuses first");

}  // namespace

const Status* find(std::int32_t value) {
  for (const Status& status : kStatuses)
    if (status.value == value) return &status;
  return nullptr;
}

std::string_view meaningOf(std::int32_t value) {
  const Status* status = find(value);
  return status != nullptr ? status->meaning : kUnknownMeaning;
}

std::span<const Status> runStops() {
  const auto first = std::find_if(std::begin(kStatuses), std::end(kStatuses),
                                  [](const Status& s) { return s.value > kRequestRefused; });
  const auto last = std::find_if(first, std::end(kStatuses),
                                 [](const Status& s) { return s.source != Source::kRoutine; });
  return {first, last};
}

}  // namespace veldor::status
