#pragma once

#include <string>

#include "html/page_data.h"

namespace veldor::html {

// The whole report as one self-contained HTML document: inline CSS and SVG, no script, no
// reference to any other file or address.
std::string reportPage(const PageData& page);

}  // namespace veldor::html
