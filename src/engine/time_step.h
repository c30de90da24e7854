#pragma once

#include "model/problem_data.h"
#include "model/run_observer.h"
#include "model/run_stop.h"

namespace veldor {

// The settlement in time of a problem that asks for it, after its settlements: the loads
// grouped by their timing, each group's stress increase (computed on its own when there are
// several, the group of the rigid footings, or the last, as the rest of the whole), then the
// consolidation of every step. Nothing for a problem that asks for no time. Stops with
// status 15 where the time pass does, or where rigid footings have different timings (they
// are solved together), 18 when the observer stops it.
RunStop analyseInTime(ProblemData& data, RunObserver* observer);

}  // namespace veldor
