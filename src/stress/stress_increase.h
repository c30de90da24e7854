#pragma once

#include "model/problem_data.h"
#include "report/format/run_observer.h"
#include "report/format/text_output.h"
#include "stress/stress_options.h"

namespace veldor {

// Fills stressIncrease for every settlement point and depth point from every loaded area
// and pile, and sets loadCount; writes the count line and progress lines to messageFile.
// The settlement points are shared among threads that are joined before the call returns;
// every thread count and instruction set gives the same bits. As each point is finished the
// observer, if any, hears the number of load-and-point pairs done, on the calling thread;
// returns false when it asked to stop.
bool computeStressIncrease(ProblemData& data, TextOutput& messageFile,
                           RunObserver* observer = nullptr);
bool computeStressIncrease(ProblemData& data, TextOutput& messageFile, const StressOptions& options,
                           StressStatistics* statistics = nullptr, RunObserver* observer = nullptr);

}  // namespace veldor
