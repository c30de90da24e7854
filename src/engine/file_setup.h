#pragma once

#include <cstdint>

#include "engine/library_state.h"
#include "engine/run_files.h"
#include "report/format/text_output.h"

namespace veldor {

// Checks all four file names before anything is created (each is read, fits its field, holds
// no control character, names no other role's file nor names.dat; the input is an existing
// regular file, each output an existing regular file or a new name in an existing directory),
// then opens the report. Returns 0, or 10 with a message on the console.
std::int32_t openReportFile(const RunControl& control, RunFiles& files, TextOutput& console);

// The echo of the input, output and plot file names below the banner.
void writeFileNameEcho(TextOutput& report, const RunControl& control, PathPieces& pieces);

// Opens the input data file, the plot file and the message file, in this order. Returns 0,
// or 10 with a message on the console and in the report; the files are then closed and those
// that this run created removed.
std::int32_t openDataFiles(const RunControl& control, RunFiles& files, TextOutput& console);

// After the closing sequence: 16 with a message on the console for each output file that was
// not written completely, otherwise 0.
std::int32_t checkOutputsWritten(const RunFiles& files, TextOutput& console);

}  // namespace veldor
