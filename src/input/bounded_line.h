#pragma once

#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>

namespace veldor {

// What a line held beyond the characters kept of it.
struct LineShape {
  std::uint64_t length = 0;         // characters of the line, the terminator excluded
  std::uint64_t trimmedLength = 0;  // the same without trailing blanks
  // When the line was cut: the characters after the cut up to the first blank, tab or comma
  // (the rest of a value that runs across the cut), and whether anything other than blanks
  // and tabs follows them.
  std::uint64_t cutValueTail = 0;
  bool cutRestHasText = false;

  // Whether the line is longer than the `kept` characters held of it.
  bool cut(std::size_t kept) const { return length > kept; }
};

enum class LineRead { kRead, kEnd, kFailed };

// Reads one line of at most `keep` characters into line; the rest is counted and passed
// over, so that a line of any length takes no more memory than its first characters. Line
// ends are LF or CR LF; a file's last line needs no terminator and may end in a lone CR. A CR
// anywhere else is a character of its line. kFailed when the stream reports a device error.
LineRead readBoundedLine(std::streambuf& buffer, std::size_t keep, std::string& line,
                         LineShape& shape);

// Removes a UTF-8 byte-order mark from the start of a file's first line.
void dropByteOrderMark(std::string& line, LineShape& shape);

}  // namespace veldor
