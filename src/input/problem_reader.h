#pragma once

#include <cstdint>

#include "input/record_reader.h"
#include "model/problem_data.h"
#include "model/read_trace.h"
#include "model/run_stop.h"

namespace veldor {

// Both steps read through one reader, which remembers across them the records that ran on
// over further lines.

// Reads the input data file from the title lines through the last loaded area (records 1
// to 11) into data, tracing each record and filling the two data-check lists. given
// receives every record as written (no unit converted), as far as the read went.
// Returns no stop to go on, or the stop: status 11, 14 or 15.
RunStop readProblemThroughAreas(RecordReader& reader, ProblemData& data, Problem& given,
                                const ReadTrace& trace);

// Reads the pile count, the pile load-depth mode and the piles (records 12 to 14).
// Returns no stop to go on, or a stop of status 14 or 15.
RunStop readPiles(RecordReader& reader, ProblemData& data, Problem& given, const ReadTrace& trace);

// The stop on the loaded areas that fail the data checks, once the areas are read: status 12
// naming the first area of a wrong shape, or else the first off every layer boundary; no
// stop when every area passes.
RunStop areaCheckStop(const ProblemData& data);

}  // namespace veldor
