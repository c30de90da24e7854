#pragma once

#include "model/problem_data.h"
#include "report/format/text_output.h"

namespace veldor {

// The block "DRAWN LOADS" after the areas' table, for a problem with drawn loads: one line per
// load (number, id, kind, depth of its plane and the pressure it puts there), the values it
// was given and its vertices. Nothing for a problem without drawn loads.
void writeDrawnLoadLines(const ProblemData& data, TextOutput& report);

// Under a stress method other than Boussinesq's, a line naming it (with Westergaard's
// Poisson's ratio) after the loads; nothing under Boussinesq's.
void writeStressMethodLine(const ProblemData& data, TextOutput& report);

}  // namespace veldor
