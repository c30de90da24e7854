#include "input/bounded_line.h"

#include <ios>
#include <string_view>

namespace veldor {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isValueSeparator(int c) { return c == ' ' || c == '\t' || c == ','; }

LineRead readLine(std::streambuf& buffer, std::size_t keep, std::string& line, LineShape& shape) {
  using Traits = std::streambuf::traits_type;
  bool inTail = false;  // still in the value that runs across the cut
  int c = buffer.sbumpc();
  if (Traits::eq_int_type(c, Traits::eof())) return LineRead::kEnd;
  for (; !Traits::eq_int_type(c, Traits::eof()); c = buffer.sbumpc()) {
    if (c == '\n') break;
    if (c == '\r') {
      const int next = buffer.sgetc();
      if (Traits::eq_int_type(next, Traits::eof())) break;
      if (next == '\n') {
        buffer.sbumpc();
        break;
      }
    }
    ++shape.length;
    if (c != ' ') shape.trimmedLength = shape.length;
    if (line.size() < keep) {
      line.push_back(Traits::to_char_type(c));
      continue;
    }
    if (shape.length == keep + 1) inTail = !line.empty() && !isValueSeparator(line.back());
    if (inTail && !isValueSeparator(c)) {
      ++shape.cutValueTail;
    } else {
      inTail = false;
      if (c != ' ' && c != '\t') shape.cutRestHasText = true;
    }
  }
  return LineRead::kRead;
}

}  // namespace

LineRead readBoundedLine(std::streambuf& buffer, std::size_t keep, std::string& line,
                         LineShape& shape) {
  line.clear();
  shape = LineShape();
  try {
    return readLine(buffer, keep, line, shape);
  } catch (const std::ios_base::failure&) {
    return LineRead::kFailed;
  }
}

void dropByteOrderMark(std::string& line, LineShape& shape) {
  if (line.compare(0, kByteOrderMark.size(), kByteOrderMark) != 0) return;
  line.erase(0, kByteOrderMark.size());
  shape.length -= kByteOrderMark.size();
  shape.trimmedLength -= kByteOrderMark.size();
}

}  // namespace veldor
