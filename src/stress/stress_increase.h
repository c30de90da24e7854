#pragma once

#include "model/problem_data.h"
#include "model/run_observer.h"
#include "stress/stress_loads.h"
#include "stress/stress_options.h"

namespace veldor {

// Fills stressIncrease for every settlement point and depth point from every loaded area
// and pile, and sets loadCount. The settlement points are shared among threads that are
// joined before the call returns; every thread count and instruction set gives the same
// bits. The calling thread runs whileHelpersWork, if given, as the other threads already
// compute, then joins the work. As each point is finished the observer, if any, hears the
// number of load-and-point pairs done, on the calling thread; returns false when it asked
// to stop.
bool computeStressIncrease(ProblemData& data, const WhileHelpersWork& whileHelpersWork,
                           RunObserver* observer = nullptr);
bool computeStressIncrease(ProblemData& data, const WhileHelpersWork& whileHelpersWork,
                           const StressOptions& options, StressStatistics* statistics = nullptr,
                           RunObserver* observer = nullptr);

}  // namespace veldor
