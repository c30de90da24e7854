/*
 * Decides which vector instruction set the depth loops may use. A set counts as available only
 * when this build holds its depth kernels (a non-null table) and the processor reports the
 * feature. The processor is asked once, and the answer is cached. usableInstructionSet steps down
 * from the wanted set to the first available one, ending at portable. instructionSetName gives a
 * display name.
 */
#include "stress/instruction_sets.h"

#include <cfloat>

#include "stress/depth_kernels.h"

namespace veldor {

namespace {

// What the processor offers, asked once: the answer never changes while the program runs.
struct ProcessorSupport {
  bool sse2;
  bool avx2;
  bool avx512;
};

ProcessorSupport askProcessor() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
  __builtin_cpu_init();
  return {__builtin_cpu_supports("sse2") != 0, __builtin_cpu_supports("avx2") != 0,
          __builtin_cpu_supports("avx512f") != 0};
#else
  return {false, false, false};
#endif
}

bool processorSupports(InstructionSet set) {
  // A function-local static, so askProcessor runs once, on the first call, and its initialisation
  // is thread-safe.
  static const ProcessorSupport support = askProcessor();
  switch (set) {
    case InstructionSet::kSse2:
      return support.sse2;
    case InstructionSet::kAvx2:
      return support.avx2;
    case InstructionSet::kAvx512:
      return support.avx512;
    default:
      // The portable set needs no processor feature.
      return true;
  }
}

}  // namespace

bool instructionSetAvailable(InstructionSet set) {
  // The vector loops repeat single-precision arithmetic exactly; with excess precision in
  // the scalar code (the x87 unit) they could not.
  if (FLT_EVAL_METHOD != 0 && set != InstructionSet::kPortable) return false;
  switch (set) {
    case InstructionSet::kPortable:
      return true;
    case InstructionSet::kSse2:
      return sse2DepthKernels() != nullptr && processorSupports(set);
    case InstructionSet::kAvx2:
      return avx2DepthKernels() != nullptr && processorSupports(set);
    case InstructionSet::kAvx512:
      return avx512DepthKernels() != nullptr && processorSupports(set);
  }
  // Reached only for a value outside the named enumerators.
  return false;
}

InstructionSet usableInstructionSet(InstructionSet wanted) {
  // Counts down through the enum's integer values while they stay above 0, trying each narrower
  // set in turn. For example, wanting kAvx512 on a processor with AVX2 but not AVX-512 fails at
  // kAvx512, then returns kAvx2.
  for (auto set = static_cast<std::int32_t>(wanted); set > 0; --set) {
    if (instructionSetAvailable(static_cast<InstructionSet>(set))) {
      return static_cast<InstructionSet>(set);
    }
  }
  return InstructionSet::kPortable;
}

const char* instructionSetName(InstructionSet set) {
  switch (set) {
    case InstructionSet::kSse2:
      return "SSE2";
    case InstructionSet::kAvx2:
      return "AVX2";
    case InstructionSet::kAvx512:
      return "AVX-512";
    default:
      return "portable";
  }
}

}  // namespace veldor
