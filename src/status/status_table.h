#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace veldor::status {

// Who returns a status: the exported routine's runs (the library interface returns them too)
// or the library interface alone.
enum class Source { kRoutine, kInterface };

// One status word: its number and C constant, the few words that the library and the runner
// print for it, the runner help's label, and the longer text of the documentation's tables.
// Every text is a literal, so its view is also a NUL-terminated string.
struct Status {
  std::int32_t value;
  std::string_view constant;
  std::string_view meaning;
  std::string_view label;
  std::string_view documentation;
  Source source;
};

inline constexpr std::int32_t kCompleted = 0;
inline constexpr std::int32_t kRequestRefused = 1;

// Every status word, in increasing order: the one table that the library, the runner, the
// Python package and the documentation follow. The public headers repeat the numbers as
// constants, which a test holds equal to these.
inline constexpr Status kStatuses[] = {
    {kCompleted, "VELDOR_STATUS_COMPLETED", "run completed", "completed",
     "the run completed; the report ends with a form-feed line", Source::kRoutine},
    {kRequestRefused, "VELDOR_STATUS_REQUEST_REFUSED", "request refused: the request code is not 4",
     "request refused", "the request code was not 4; no file was read or written",
     Source::kRoutine},
    {10, "VELDOR_STATUS_FILES_NOT_SET_UP", "the run's files cannot be set up", "files",
     "the run's files cannot be set up (see below)", Source::kRoutine},
    {11, "VELDOR_STATUS_TOO_MANY_CURVE_POINTS",
     "a compressibility curve declares more than 48 points", "curve points",
     "a compressibility curve declares more than 48 points; the report holds only its heading",
     Source::kRoutine},
    {12, "VELDOR_STATUS_AREA_CHECKS_FAILED",
     "loaded areas with a bad shape or off the layer boundaries", "area checks",
     "loaded areas with a shape other than 1 or 2, or an elevation that is no layer boundary; the "
     "report and the message file list them",
     Source::kRoutine},
    {13, "VELDOR_STATUS_ZERO_CURVE_PRESSURE", "a compressibility-curve pressure is 0.0",
     "zero pressure", "a compressibility-curve pressure is 0.0; Table 3 ends with the error block",
     Source::kRoutine},
    {14, "VELDOR_STATUS_UNREADABLE_INPUT",
     "an input value cannot be read, or the input ends before a record the run needs",
     "unreadable input",
     "an input value cannot be read as its field's type, or the input ends before a record the run "
     "needs",
     Source::kRoutine},
    {15, "VELDOR_STATUS_INPUT_OUT_OF_RANGE", "input data outside the engine's capacities or ranges",
     "input out of range", "input data outside the engine's capacities or ranges",
     Source::kRoutine},
    {16, "VELDOR_STATUS_OUTPUT_NOT_WRITTEN", "an output file could not be written",
     "output not written",
     "an output file could not be written completely (a full disk, a quota, a device error): every "
     "write and every close is checked, and the console names the file and why, e.g. `FILE ERROR: "
     "THE OUTPUT FILE out.txt COULD NOT BE WRITTEN COMPLETELY: THE DISK IS FULL`; it replaces the "
     "status the run would otherwise have had",
     Source::kRoutine},
    {17, "VELDOR_STATUS_INTERNAL_FAILURE", "the engine ran out of memory or failed internally",
     "internal failure",
     "the engine ran out of memory or failed internally; no exception leaves `IVELDOR`, the run's "
     "files are closed, the console says `INTERNAL FAILURE: ...`, and the host process goes on. "
     "The "
     "runner out of memory exits with 17 and leaves the earlier outputs as they were, with no "
     "temporary file behind",
     Source::kRoutine},
    {18, "VELDOR_STATUS_CANCELLED", "the host cancelled the analysis", "cancelled",
     "the progress callback asked to stop the analysis", Source::kInterface},
    {19, "VELDOR_STATUS_OUT_OF_SEQUENCE", "the call came out of sequence", "out of sequence",
     "e.g. analysing before a read without a stop, analysing twice, writing before any read",
     Source::kInterface},
    {20, "VELDOR_STATUS_INVALID_ARGUMENT", "an argument is missing or out of range",
     "invalid argument",
     "a NULL handle, path or buffer that the call needs, or an argument out of range",
     Source::kInterface},
};

// What the library and the runner print for a number outside the table.
inline constexpr std::string_view kUnknownMeaning = "unknown status";

// The table's entry of a status; nullptr for a number outside the table.
const Status* find(std::int32_t value);

// What a status means in a few words; kUnknownMeaning for a number outside the table.
std::string_view meaningOf(std::int32_t value);

// The statuses with which a run of the exported routine stops: every one from the routine
// but completed and refused.
std::span<const Status> runStops();

}  // namespace veldor::status
