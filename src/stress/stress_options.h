#pragma once

#include <cstdint>

namespace veldor {

// The instruction sets the depth loops are built for. kPortable is plain C++ and runs on any
// processor; the others are x86 vector extensions chosen at run time where present.
enum class InstructionSet : std::int32_t { kPortable, kSse2, kAvx2, kAvx512 };

// How the stress step spreads its work. Every choice gives the same bits.
struct StressOptions {
  // Threads that share the settlement points; 0 takes one per hardware thread.
  std::int32_t threads = 0;
  // The widest instruction set present is used when this one is not.
  InstructionSet instructionSet = InstructionSet::kAvx512;
  // Each thread beyond the first needs this many depth-point evaluations to be worth its
  // start: smaller problems stay on the calling thread.
  double evaluationsPerThread = 65536.0;
  // Equal rectangles standing alike beneath several points are computed once for them all.
  bool reuseRepeatedRectangles = true;
};

// What the step did, for benchmarks and tests.
struct StressStatistics {
  std::int32_t threadsUsed = 0;
  InstructionSet instructionSetUsed = InstructionSet::kPortable;
  // Circle depth points of the step (circles x points x depth points), and those whose
  // truncated value the fast quadrature could not guarantee and that were recomputed exactly.
  std::int64_t circleDepthPoints = 0;
  std::int64_t circleExactRecomputations = 0;
  // Rectangle-and-point pairs that took the terms computed for an earlier pair alike.
  std::int64_t rectanglePairsReused = 0;
};

}  // namespace veldor
