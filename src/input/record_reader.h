#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input/input_lines.h"
#include "input/value_scanner.h"
#include "model/fixed_text.h"
#include "model/run_stop.h"

namespace veldor {

// Reads the records of the input data file in order: fixed text records line by line and
// free-format records value by value, each free-format record from a new line and continued
// over further lines when its values run out. A value that cannot be read, or an input that
// ends early, makes the reader's stop naming the line, the record and the field, and the
// read returns false. Where that happens on the line a record begins on, the stop adds a
// note naming the last record that ran on over further lines: a record short of a value
// takes the first value of the next line, and the records after it read one line late.
class RecordReader {
 public:
  // No number is written with more characters; a longer value is unreadable at once.
  static constexpr std::size_t kMaxValueLength = 100;

  explicit RecordReader(InputLines& lines) : lines_(lines) {}

  // The next line as a fixed text record, cut or blank-filled to N characters. `record` and
  // `number` name the record in messages, e.g. "TITLE LINE" 1. The text ends at a NUL, as a
  // C string does: what follows it would reach a file that C callers read as one string.
  template <std::size_t N>
  bool text(std::string_view record, std::int32_t number, FixedText<N>& text) {
    std::string line;
    if (!textLine(record, number, line)) return false;
    text.assign(std::string_view(line).substr(0, line.find('\0')));
    return true;
  }

  // Starts the next free-format record, e.g. "SOIL LAYER RECORD" 3 (0 for a record that has
  // no number); the values left on the line of the previous record are passed over.
  void begin(std::string record, std::int32_t number = 0);
  // The next value of the record; `field` names it in messages, e.g. "DEPTH TO BOTTOM".
  bool integer(std::string_view field, std::int32_t& value);
  bool real(std::string_view field, float& value);

  // Stops on field number `field` (1-based) of the current record, already read, whose
  // value `found` lies outside its range, as `what` tells.
  void rejectField(std::size_t field, std::string found, std::string what);
  // A stop with the place of field number `field` of the current record (line, record and
  // field), kept by a caller that rejects the value only after further records.
  RunStop stopAtField(std::size_t field) const;
  // Makes `stop` the reader's stop, for a fault its caller finds.
  void stopWith(RunStop stop) { stop_ = std::move(stop); }

  // Why the read stopped, once a read returned false.
  const RunStop& stop() const { return stop_; }

 private:
  struct FieldPlace {
    std::string_view name;
    std::int64_t line;
  };

  // A free-format record that took values from lines after its first.
  struct RunOnRecord {
    std::string record;  // with its number
    std::int64_t firstLine;
    std::int64_t lastLine;
  };

  bool textLine(std::string_view record, std::int32_t number, std::string& line);
  bool nextValue(std::string_view field, std::string_view& value);
  bool valueOfCutLine(std::string_view value);
  void rejectLongLine();
  void rejectValue(std::string_view found, std::string_view problem);
  void stopAtValue(std::string what);
  // The note of a fault on the line that begins its record, or "" for a fault elsewhere or
  // when no record ran on before it.
  std::string shortRecordNote(std::int64_t faultLine, std::int64_t recordLine) const;

  InputLines& lines_;
  std::string line_;
  ValueScanner values_;
  std::string record_;
  std::int32_t recordNumber_ = 0;
  std::int64_t recordLine_ = 0;  // the line the current free-format record begins on
  std::vector<FieldPlace> fields_;
  std::uint64_t foundLength_ = 0;  // the full length of the last value found
  std::optional<RunOnRecord> lastRunOn_;
  RunStop stop_;
};

}  // namespace veldor
