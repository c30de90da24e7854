#pragma once

#include <string>

#include "html/page_data.h"

namespace veldor::html {

// The section "Settlement plates" (id "plates"): for each plate its chart of settlement
// against time (on a logarithmic axis when the times span more than two decades, with a
// linear one to switch to without a script), the table of Asaoka's and the hyperbolic
// estimates, or why one was not made, and the fit's values with their standard errors. Empty
// for a page without plates.
std::string plateSection(const PageData& page);

}  // namespace veldor::html
