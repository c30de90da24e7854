#pragma once

#include "model/problem.h"
#include "report/format/text_output.h"

namespace veldor {

// The lines under Table 2 of a soil described by its models: what its overburden column
// holds, and its groundwater.
void writeGroundwaterLines(const Problem& soil, TextOutput& report);

// The lines of Table 3 that give a soil's model and its values in place of a curve's slope
// or pairs (a soil of the curve model has none).
void writeSoilModelLines(const CurveInput& soil, std::int32_t unitSystem, TextOutput& report);

}  // namespace veldor
