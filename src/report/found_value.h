#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/run_stop.h"

namespace veldor {

// Text with its control characters made visible, so that a message line stays one readable
// line: <NUL>, <TAB>, <LF>, <CR>, <ESC>, <DEL>, and <0x01> style for the others.
std::string visibleText(std::string_view text);

// A found value in quotes as a message shows it: "1<CR>". A value longer than
// kShownValueLength characters shows its first characters and its full length:
// "1234...7890..." (50000000 CHARACTERS). `value` holds at least the characters shown.
std::string quotedValue(std::string_view value, std::uint64_t fullLength);

}  // namespace veldor
