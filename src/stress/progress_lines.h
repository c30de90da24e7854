#pragma once

#include <cstdint>

#include "report/format/text_output.h"

namespace veldor {

// The progress line of one load at one settlement point. areasBefore is the number of areas
// stored before the piles: the area count, or 0 when the count is negative.
void writeProgressLine(TextOutput& messageFile, std::int32_t load, std::int32_t point,
                       std::int32_t areasBefore);

}  // namespace veldor
