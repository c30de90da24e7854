#pragma once

#include <string_view>

namespace veldor::html {

// The style sheet of the report page, for screen, phone and A4 print.
extern const std::string_view kPageStyle;

}  // namespace veldor::html
