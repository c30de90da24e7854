#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace veldor {

// How a stop shows in the classic files.
enum class StopKind {
  kNone,          // no stop: the run went on
  kDataError,     // a value of the input data file, or a result it leads to: the data-error block
  kModelValue,    // a value of a problem built as a model: the data-error block, in capitals
  kAreaChecks,    // loaded areas of a wrong shape or off every layer boundary: their lists
  kLongCurve,     // a curve of more pairs than the capacity: the classic files say nothing
  kZeroPressure,  // a curve pressure of 0.0: the table of curves says so where it ends
};

// The characters of a value read as text that a stop keeps and a message shows.
inline constexpr std::size_t kShownValueLength = 40;

// Why a read or an analysis stopped, made where the fault is found. Each output renders it:
// the classic files' blocks, the library's error details.
struct RunStop {
  std::int32_t status = 0;  // the status word of the stop (veldor.h); 0 for none
  StopKind kind = StopKind::kNone;
  std::int64_t line = 0;  // 1-based line of the input data file; 0 when none applies
  // The record as messages name it without its number ("SOIL LAYER RECORD", "CURVE 2 PAIR
  // RECORD", "LAYER"), or a place off the input ("SETTLEMENT POINT 1 (POINT NO. 5), SUBLAYER 3").
  std::string record;
  std::int32_t recordNumber = 0;  // the record's number among its kind; 0 when none
  std::int32_t field = 0;         // 1-based field of the record; 0 when none
  std::string fieldName;          // "DEPTH TO BOTTOM", or a model value's key such as "curve"
  // The value found: the characters read (at most kShownValueLength of them) or a number's
  // text; empty when the stop names no value.
  std::string found;
  // A value read as text, which messages show in quotes, and its full length; a number's
  // text shows as it is.
  bool quoted = false;
  std::uint64_t foundLength = 0;
  std::string what;  // what is wrong: "WHICH IS NOT A REAL NUMBER", or the whole explanation
  std::string note;  // "NOTE: SOIL LAYER RECORD 1, WHICH BEGINS ON LINE 5, RAN ON TO ..."

  explicit operator bool() const { return status != 0; }
};

}  // namespace veldor
