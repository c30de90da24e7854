#pragma once

#include <cstdint>
#include <vector>

#include "model/problem.h"
#include "model/run_observer.h"
#include "model/run_stop.h"

namespace veldor {

// The most points one ordinary analysis of a map takes: the capacity of a classic run.
inline constexpr std::int32_t kMapBlockPoints = 250;

// The final settlements of problem's map, whose values checkProblem found good. The map's
// points go through the ordinary analysis in blocks of kMapBlockPoints: a copy of the problem
// with its points replaced by the block's (numbered from 1, starting at the map's start layer)
// and without its time request, drains, plates and map, prepared and analysed exactly as an
// ordinary problem, so that each settlement equals that of the same point in an ordinary run,
// bit for bit: the double-precision total of a problem settled on effective stresses, else the
// single-precision total. Rigid footings are solved in each block as in any run; their contact
// pressures do not depend on the points.
//
// The blocks are dealt out on `threads` threads (0: one per hardware thread), each taking the
// next block as it finishes its last and writing the block's own slice of settlements, so that
// any number of threads gives the same values. The blocks in flight share those threads: each
// block's own analysis takes threads / min(threads, blocks) of them, so that a big map runs its
// blocks on one thread each and a map of one block runs that block on all. After each of its
// own blocks the calling thread lets the observer (when given) hear stressProgress(points done,
// points in all), and stops the map when it returns false (status 18). A block that stops stops
// the map: the status of the first such block, with the map and the block's points named.
// Warnings of the blocks are not passed on. Returns no stop and the settlements in the map's
// order, or the stop.
RunStop analyseMap(const Problem& problem, RunObserver* observer, std::int32_t threads,
                   std::vector<double>& settlements);

}  // namespace veldor
