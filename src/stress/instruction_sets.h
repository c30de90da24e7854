#pragma once

#include "stress/stress_options.h"

namespace veldor {

// Whether this processor (and build) can run the depth loops of the given instruction set.
bool instructionSetAvailable(InstructionSet set);
// The given set when available, else the widest available one below it.
InstructionSet usableInstructionSet(InstructionSet wanted);
const char* instructionSetName(InstructionSet set);

}  // namespace veldor
