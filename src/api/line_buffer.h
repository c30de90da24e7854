#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/format/text_output.h"

namespace veldor::api {

// The lines a run writes to one of its files, kept in memory until the host writes them.
class LineBuffer final : public TextOutput {
 public:
  void writeLine(std::string_view line) override { lines_.emplace_back(line); }
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

// The lines joined, each ended by '\n'.
inline std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace veldor::api
