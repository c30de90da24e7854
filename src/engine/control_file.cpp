#include "engine/control_file.h"

#include <string>
#include <string_view>

#include "input/bounded_line.h"

namespace veldor {

namespace {

// More than any line of names.dat can use; the rest of a longer line is counted only.
constexpr std::size_t kMaxKeptLength = 1024;

// The lines of names.dat, each read with its length and without a leading byte-order mark.
class ControlLines {
 public:
  explicit ControlLines(std::istream& stream) : buffer_(stream.rdbuf()) {}

  LineRead next(std::string& line) {
    if (buffer_ == nullptr) return LineRead::kEnd;
    const LineRead read = readBoundedLine(*buffer_, kMaxKeptLength, line, shape_);
    if (read == LineRead::kRead && first_) {
      dropByteOrderMark(line, shape_);
      first_ = false;
    }
    return read;
  }
  const LineShape& shape() const { return shape_; }

 private:
  std::streambuf* buffer_;
  LineShape shape_;
  bool first_ = true;
};

// A file written in UTF-16 (or another binary form) opens with a UTF-16 byte-order mark or
// holds NUL bytes in its first line.
bool isPlainText(std::string_view firstLine) {
  if (firstLine.rfind("\xFF\xFE", 0) == 0 || firstLine.rfind("\xFE\xFF", 0) == 0) return false;
  return firstLine.find('\0') == std::string_view::npos;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The free-form value of a line: quoted text (a doubled quote stands for one), or text
// ending at the first blank, comma or slash. A leading comma or slash gives no text.
std::string freeFormValue(std::string_view line, std::size_t start) {
  const char first = line[start];
  std::string value;
  if (first == '\'' || first == '"') {
    for (std::size_t i = start + 1; i < line.size(); ++i) {
      if (line[i] == first) {
        if (i + 1 < line.size() && line[i + 1] == first) {
          value.push_back(first);
          ++i;
          continue;
        }
        break;
      }
      value.push_back(line[i]);
    }
    return value;
  }
  for (std::size_t i = start; i < line.size(); ++i) {
    if (isBlank(line[i]) || line[i] == ',' || line[i] == '/') break;
    value.push_back(line[i]);
  }
  return value;
}

LineRead readFreeFormLine(ControlLines& lines, FixedText<256>& field) {
  std::string line;
  for (;;) {
    const LineRead read = lines.next(line);
    if (read != LineRead::kRead) return read;
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start])) ++start;
    if (start == line.size()) continue;  // a blank line holds no value: take the next one
    field.assign(freeFormValue(line, start));
    return LineRead::kRead;
  }
}

}  // namespace

ControlFileOutcome readControlFile(std::istream& stream, RunControl& control) {
  control.fileNameRead.fill(false);
  control.fileNameLength.fill(0);
  ControlLines lines(stream);
  std::string line;
  const LineRead first = lines.next(line);
  if (first == LineRead::kRead && !isPlainText(line)) return ControlFileOutcome::kNotPlainText;
  if (first == LineRead::kRead) control.versionLabel.assign(line);
  auto headerLine = [&](auto& field) {
    const LineRead read = lines.next(line);
    if (read == LineRead::kRead) field.assign(line);
    return read;
  };
  const LineRead headerReads[] = {first,
                                  headerLine(control.unusedLines[0]),
                                  headerLine(control.unusedLines[1]),
                                  readFreeFormLine(lines, control.unusedLines[2]),
                                  headerLine(control.unusedLines[3]),
                                  headerLine(control.preparedBy)};
  for (const LineRead read : headerReads) {
    if (read == LineRead::kFailed) return ControlFileOutcome::kUnreadable;
    if (read == LineRead::kEnd) return ControlFileOutcome::kEndsEarly;
  }
  for (std::size_t role = 0; role < kFileRoleCount; ++role) {
    const LineRead read = lines.next(line);
    if (read == LineRead::kFailed) return ControlFileOutcome::kDataErrors;
    if (read == LineRead::kEnd) return ControlFileOutcome::kEndsEarly;
    control.fileNames[role].assign(line);
    control.fileNameLength[role] = lines.shape().trimmedLength;
    control.fileNameRead[role] = true;
  }
  return ControlFileOutcome::kComplete;
}

}  // namespace veldor
