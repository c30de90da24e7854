#pragma once

#include <cstdint>
#include <functional>

#include "report/format/text_output.h"

namespace veldor {

// Writes the units 0..count-1 of a table (a block of its pages, say) to output in order: each
// unit's lines come from writeUnit(unit, destination), and afterUnit(unit), if given, runs on
// the calling thread once the unit's lines are in output. With threads > 1 the units are
// formatted into memory on that many threads first; output receives the same lines in the
// same order, and a failure in any unit is raised on the calling thread.
void writeUnitsInOrder(std::int32_t count, std::int32_t threads,
                       const std::function<void(std::int32_t, TextOutput&)>& writeUnit,
                       TextOutput& output, const std::function<void(std::int32_t)>& afterUnit = {});

// The threads worth formatting a table of the given number of values with: every hardware
// thread for a large table, the calling thread alone for a small one.
std::int32_t threadsForTable(std::int64_t values);

}  // namespace veldor
