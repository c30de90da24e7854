#pragma once

#include "model/problem_data.h"
#include "report/format/text_output.h"

namespace veldor {

// Fills stressIncrease for every settlement point and depth point from every loaded area
// and pile, and sets loadCount; writes the count line and progress lines to messageFile.
// After each load-and-point pair the observer, if any, hears the progress; returns false
// when it asked to stop.
bool computeStressIncrease(ProblemData& data, TextOutput& messageFile,
                           RunObserver* observer = nullptr);

}  // namespace veldor
