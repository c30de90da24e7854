#pragma once

#include <string>

#include "veldor/veldor_api.h"

namespace veldor::api {

// The report's heading as the exported routine writes it for a control file that holds the
// options' version label, preparer and file names: the banner, the file-name echo, an empty
// line and the date block. NULL options and NULL strings stand for blanks and the clock.
std::string reportHeading(const veldor_report_options* options);

}  // namespace veldor::api
