#include "html/grid_input.h"

#include <charconv>

namespace veldor::html {

namespace {

// The lines of a text, each with its line end.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, next - start));
    start = next;
  }
  return lines;
}

std::size_t valueCount(std::string_view line) {
  std::size_t count = 0;
  bool inValue = false;
  for (char c : line) {
    const bool separator = c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n';
    if (!separator && !inValue) ++count;
    inValue = !separator;
  }
  return count;
}

// Walks the lines record by record.
class RecordWalk {
 public:
  explicit RecordWalk(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}

  bool textRecord() {
    if (line_ >= lines_.size()) return false;
    ++line_;
    return true;
  }

  // A free-format record of `values` values, over as many lines as it takes.
  bool numberRecord(std::size_t values) {
    std::size_t found = 0;
    while (found < values) {
      if (line_ >= lines_.size()) return false;
      found += valueCount(lines_[line_++]);
    }
    return true;
  }

  std::size_t line() const { return line_; }

 private:
  std::vector<std::string_view> lines_;
  std::size_t line_ = 0;
};

std::string number(float value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::optional<PointRecordLines> locatePointRecords(std::string_view text, int layerCount,
                                                   const std::vector<int>& curvePairCounts,
                                                   int pointCount) {
  RecordWalk walk(linesOf(text));
  PointRecordLines found;
  if (!walk.textRecord() || !walk.textRecord() || !walk.numberRecord(1)) return std::nullopt;
  found.countsFirst = walk.line();
  if (!walk.numberRecord(4)) return std::nullopt;
  found.countsEnd = walk.line();
  for (int k = 0; k < layerCount; ++k) {
    if (!walk.numberRecord(5)) return std::nullopt;
  }
  for (int pairs : curvePairCounts) {
    if (!walk.numberRecord(2) || !walk.textRecord()) return std::nullopt;
    // Below two pairs the curve is given by one slope record and has no pairs.
    if (pairs < 2) {
      if (!walk.numberRecord(1)) return std::nullopt;
      continue;
    }
    for (int k = 0; k < pairs; ++k) {
      if (!walk.numberRecord(2)) return std::nullopt;
    }
  }
  found.pointsFirst = walk.line();
  for (int k = 0; k < pointCount; ++k) {
    if (!walk.numberRecord(4)) return std::nullopt;
  }
  found.pointsEnd = walk.line();
  return found;
}

std::string inputWithPoints(std::string_view text, const PointRecordLines& lines, int layerCount,
                            int curveCount, int areaCount, const std::vector<GridPoint>& points) {
  const std::vector<std::string_view> all = linesOf(text);
  std::string out;
  auto copy = [&](std::size_t first, std::size_t end) {
    for (std::size_t k = first; k < end && k < all.size(); ++k) out += all[k];
    if (!out.empty() && out.back() != '\n') out += '\n';
  };
  copy(0, lines.countsFirst);
  out += std::to_string(layerCount) + " " + std::to_string(curveCount) + " " +
         std::to_string(points.size()) + " " + std::to_string(areaCount) + "\n";
  copy(lines.countsEnd, lines.pointsFirst);
  for (std::size_t k = 0; k < points.size(); ++k) {
    out += std::to_string(k + 1) + " " + number(points[k].x) + " " + number(points[k].y) + " 1\n";
  }
  copy(lines.pointsEnd, all.size());
  return out;
}

}  // namespace veldor::html
