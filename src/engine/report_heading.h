#pragma once

#include <functional>

#include "engine/library_state.h"
#include "report/format/text_output.h"
#include "report/heading.h"

namespace veldor {

// The report's heading: the banner, the echo of the file names, an empty line and the
// "Time and Date of Analysis" block, dated by readTime once the lines before it are written.
// pieces receives the split file names.
void writeReportHeading(TextOutput& report, const RunControl& control, PathPieces& pieces,
                        const std::function<LocalTime()>& readTime);

}  // namespace veldor
