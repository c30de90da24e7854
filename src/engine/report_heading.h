#pragma once

#include "engine/library_state.h"
#include "report/format/text_output.h"
#include "report/heading.h"

namespace veldor {

// The report's heading: the banner, the echo of the file names, an empty line and the
// "Time and Date of Analysis" block dated `time`. pieces receives the split file names.
void writeReportHeading(TextOutput& report, const RunControl& control, PathPieces& pieces,
                        const LocalTime& time);

}  // namespace veldor
