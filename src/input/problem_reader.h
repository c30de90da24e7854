#pragma once

#include <cstdint>

#include "input/record_reader.h"
#include "model/problem_data.h"
#include "report/format/text_output.h"

namespace veldor {

// Both steps read through one reader, which writes its data-error messages to the outputs
// and remembers across them the records that ran on over further lines.

// Reads the input data file from the title lines through the last loaded area (records 1
// to 11) into data, tracing to outputs.console and filling the two data-check lists. given
// receives every record as written (no unit converted), as far as the read went.
// Returns 0 to go on, or the status of the stop: 11, 14 or 15 (the message already written).
std::int32_t readProblemThroughAreas(RecordReader& reader, ProblemData& data, Problem& given,
                                     const RunOutputs& outputs);

// Reads the pile count, the pile load-depth mode and the piles (records 12 to 14).
// Returns 0 to go on, or 14 or 15.
std::int32_t readPiles(RecordReader& reader, ProblemData& data, Problem& given,
                       const RunOutputs& outputs);

}  // namespace veldor
