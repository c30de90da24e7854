#include "input/input_lines.h"

namespace veldor {

bool InputLines::next(std::string& line) {
  std::streambuf* buffer = stream_.rdbuf();
  if (buffer == nullptr ||
      readBoundedLine(*buffer, kMaxKeptLength, line, shape_) != LineRead::kRead) {
    line.clear();
    shape_ = LineShape();
    return false;
  }
  if (!started_) dropByteOrderMark(line, shape_);
  started_ = true;
  ++lineNumber_;
  return true;
}

}  // namespace veldor
