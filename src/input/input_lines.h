#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

#include "input/bounded_line.h"

namespace veldor {

// The lines of the input data file, read once from the first line on. Line ends may be
// LF or CR LF, and the last line may end in a lone CR; the terminator is not part of the line, nor
// is a UTF-8 byte-order mark at the start of the file. A line keeps at most kMaxKeptLength
// characters, more than any record can use; the rest is counted and passed over.
class InputLines {
 public:
  static constexpr std::size_t kMaxKeptLength = 1024;

  // linesBefore: the number of lines already passed over before the stream's first line.
  explicit InputLines(std::istream& stream, std::int64_t linesBefore = 0)
      : stream_(stream), lineNumber_(linesBefore) {}

  // Reads the next line; false at the end of the input.
  bool next(std::string& line);
  // The number of the last line read (1 for the first line), 0 before any.
  std::int64_t lineNumber() const { return lineNumber_; }
  // The length and the cut of the last line read.
  const LineShape& shape() const { return shape_; }

 private:
  std::istream& stream_;
  std::int64_t lineNumber_;
  bool started_ = false;
  LineShape shape_;
};

}  // namespace veldor
