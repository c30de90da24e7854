#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "report/format/text_output.h"

namespace veldor {

// The block that explains why faulty data stopped a run, written alike to the report, the
// message file and the console:
//
//   ************ INPUT DATA ERROR ************
//    LINE 12, SOIL LAYER RECORD 3, FIELD 2 (DEPTH TO BOTTOM):
//    FOUND "1O.5", WHICH IS NOT A REAL NUMBER
//
// between two empty lines. `where` names the place of the fault and `what` what was found
// there; each is written after one blank. A `note` that is not empty follows them as a
// further line, e.g. " NOTE: SOIL LAYER RECORD 1, WHICH BEGINS ON LINE 5, RAN ON TO LINE 6;
// IT MAY BE SHORT OF A VALUE".
void writeDataErrorMessage(const RunOutputs& outputs, std::string_view where, std::string_view what,
                           std::string_view note = {});

// The number of characters of a found value that a message shows.
inline constexpr std::size_t kShownValueLength = 40;

// Text with its control characters made visible, so that a message line stays one readable
// line: <NUL>, <TAB>, <LF>, <CR>, <ESC>, <DEL>, and <0x01> style for the others.
std::string visibleText(std::string_view text);

// A found value in quotes as a message shows it: "1<CR>". A value longer than
// kShownValueLength characters shows its first characters and its full length:
// "1234...7890..." (50000000 CHARACTERS). `value` holds at least the characters shown.
std::string quotedValue(std::string_view value, std::uint64_t fullLength);

}  // namespace veldor
