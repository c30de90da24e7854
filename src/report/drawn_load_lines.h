#pragma once

#include "model/problem_data.h"
#include "report/format/text_output.h"

namespace veldor {

// The block "DRAWN LOADS" after the areas' table, for a problem with drawn loads: one line per
// load (number, id, kind, depth of its plane and the pressure it puts there), the values it
// was given and its vertices. Nothing for a problem without drawn loads.
void writeDrawnLoadLines(const ProblemData& data, TextOutput& report);

}  // namespace veldor
