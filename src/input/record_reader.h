#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/input_lines.h"
#include "input/value_scanner.h"
#include "model/fixed_text.h"
#include "report/format/text_output.h"

namespace veldor {

// Reads the records of the input data file in order: fixed text records line by line and
// free-format records value by value, each free-format record from a new line and continued
// over further lines when its values run out. A value that cannot be read, or an input that
// ends early, writes its data-error message naming the line, the record and the field, and
// the read returns false. Where that happens on the line a record begins on, the message
// adds a note naming the last record that ran on over further lines: a record short of a
// value takes the first value of the next line, and the records after it read one line late.
class RecordReader {
 public:
  // No number is written with more characters; a longer value is unreadable at once.
  static constexpr std::size_t kMaxValueLength = 100;

  RecordReader(InputLines& lines, const RunOutputs& outputs) : lines_(lines), outputs_(outputs) {}

  // The next line as a fixed text record, cut or blank-filled to N characters. `record`
  // names the record in messages, e.g. "TITLE LINE 1". The text ends at a NUL, as a C
  // string does: what follows it would reach a file that C callers read as one string.
  template <std::size_t N>
  bool text(std::string_view record, FixedText<N>& text) {
    std::string line;
    if (!textLine(record, line)) return false;
    text.assign(std::string_view(line).substr(0, line.find('\0')));
    return true;
  }

  // Starts the next free-format record, e.g. "SOIL LAYER RECORD 3"; the values left on the
  // line of the previous record are passed over.
  void begin(std::string record);
  // The next value of the record; `field` names it in messages, e.g. "DEPTH TO BOTTOM".
  bool integer(std::string_view field, std::int32_t& value);
  bool real(std::string_view field, float& value);

  // Writes the data-error message for field number `field` (1-based) of the current record,
  // already read, whose value lies outside its range; `what` tells what was found.
  void rejectField(std::size_t field, std::string_view what);
  // The place of field number `field` of the current record as a data-error message names
  // it, e.g. "LINE 12, SOIL LAYER RECORD 3, FIELD 2 (DEPTH TO BOTTOM):", kept by a caller
  // that rejects the value only after further records.
  std::string placeOfField(std::size_t field) const;

 private:
  struct FieldPlace {
    std::string_view name;
    std::int64_t line;
  };

  // A free-format record that took values from lines after its first.
  struct RunOnRecord {
    std::string record;
    std::int64_t firstLine;
    std::int64_t lastLine;
  };

  bool textLine(std::string_view record, std::string& line);
  bool nextValue(std::string_view field, std::string_view& value);
  bool valueOfCutLine(std::string_view value);
  void rejectLongLine();
  void rejectValue(std::string_view found, std::string_view problem);
  // The note of a fault on the line that begins its record, or "" for a fault elsewhere or
  // when no record ran on before it.
  std::string shortRecordNote(std::int64_t faultLine, std::int64_t recordLine) const;

  InputLines& lines_;
  const RunOutputs& outputs_;
  std::string line_;
  ValueScanner values_;
  std::string record_;
  std::int64_t recordLine_ = 0;  // the line the current free-format record begins on
  std::vector<FieldPlace> fields_;
  std::uint64_t foundLength_ = 0;  // the full length of the last value found
  std::optional<RunOnRecord> lastRunOn_;
};

}  // namespace veldor
