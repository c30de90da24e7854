#pragma once

#include <string>
#include <vector>

#include "model/problem_data.h"
#include "model/run_stop.h"
#include "report/format/text_output.h"

namespace veldor {

// A stop as the classic files show it. A data error is the block written alike to the
// report, the message file and the console:
//
//   ************ INPUT DATA ERROR ************
//    LINE 12, SOIL LAYER RECORD 3, FIELD 2 (DEPTH TO BOTTOM):
//    FOUND "1O.5", WHICH IS NOT A REAL NUMBER
//
// between two empty lines: the place, then the value found and what is wrong with it, each
// after one blank, then the note when there is one. A model value's block is the same, its
// place the item and the key ("LAYER 2, CURVE:"), in capitals. The area checks write their
// lists of areas; a long curve, a zero curve pressure (which the table of curves announces)
// and a stop of no place write nothing.
void writeStop(const RunStop& stop, const ProblemData& data, const RunOutputs& outputs);

// The stop as a host is told it: the lines the message file shows without the empty lines
// around them, joined by '\n'; for a stop the classic files leave unsaid, one line naming its
// place and value. Empty for a stop of no place, which its status explains.
std::string stopMessage(const RunStop& stop, const ProblemData& data);

// The value found as messages show it, without quotes: control characters made visible,
// a value longer than kShownValueLength characters cut and followed by "...".
std::string shownFound(const RunStop& stop);

}  // namespace veldor
