#pragma once

#include <cstdint>

#include "model/problem_data.h"
#include "report/format/text_output.h"

namespace veldor {

// The loads of the stress step: the count of areas stored before the piles (the area count,
// or 0 when the count is negative) and of all loads taken, at most the capacity.
struct StressLoads {
  std::int32_t areasBefore;
  std::int32_t count;
};

// The start of the stress step: writes the count line of areas and piles, sets loadCount
// and returns the loads to take.
StressLoads startStressStep(ProblemData& data, TextOutput& messageFile);

// What the stress step writes to the message file, without computing: for an analysis that
// keeps the stress increases computed for the same loads, points and depths.
void writeStressStepLines(ProblemData& data, TextOutput& messageFile);

// The progress line of one load at one settlement point. areasBefore is the number of areas
// stored before the piles: the area count, or 0 when the count is negative.
void writeProgressLine(TextOutput& messageFile, std::int32_t load, std::int32_t point,
                       std::int32_t areasBefore);

}  // namespace veldor
