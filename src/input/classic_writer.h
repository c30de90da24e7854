#pragma once

#include <string>
#include <variant>

#include "model/issue.h"
#include "model/problem.h"

namespace veldor {

// The input data text of a problem (docs/input_format.md), which the classic reader reads
// back to the same problem: every number in the shortest text that reads back to the same
// float, each text on its own line. A problem the text cannot hold is refused with the issue
// that names the first value in the way (status 15), never cut to fit: more records than the
// text's capacities (model/capacities.h), a soil model other than the curve, groundwater or a
// layer's saturated unit weight or piezometric level of its own, another stress method than
// Boussinesq's, a rigid footing, a drawn load, any value of time (the time request, drains, a
// soil's consolidation data, a load's timing), a value on which the reader would
// stop before the end of the problem (see checkProblem; a curve pressure of 0.0 reads and stops
// only the analysis), a text holding a line break or a NUL character, a first title that opens with
// a UTF-8 byte-order mark, a number that is infinite or not a number.
std::variant<std::string, Issue> writeClassicText(const Problem& problem);

}  // namespace veldor
