#pragma once

#include <vector>

#include "stress/depth_kernels.h"
#include "stress/instruction_sets.h"

namespace veldor::testing {

struct KernelsOfSet {
  InstructionSet set;
  const DepthKernels* kernels;
};

// The depth loops of every instruction set that this build holds and this processor runs.
inline std::vector<KernelsOfSet> availableKernels() {
  std::vector<KernelsOfSet> available;
  for (const KernelsOfSet& candidate :
       {KernelsOfSet{InstructionSet::kPortable, portableDepthKernels()},
        KernelsOfSet{InstructionSet::kSse2, sse2DepthKernels()},
        KernelsOfSet{InstructionSet::kAvx2, avx2DepthKernels()},
        KernelsOfSet{InstructionSet::kAvx512, avx512DepthKernels()}}) {
    if (candidate.kernels != nullptr && instructionSetAvailable(candidate.set)) {
      available.push_back(candidate);
    }
  }
  return available;
}

}  // namespace veldor::testing
