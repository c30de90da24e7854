#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/format/text_output.h"

namespace veldor::api {

// The lines a run writes to one of its files, kept in memory until the host asks for them.
// Lines written later are formatted when the lines are first asked for, so an analysis whose
// host reads only numbers never formats its large tables.
class LineBuffer final : public TextOutput {
 public:
  void writeLine(std::string_view line) override {
    if (pending_.empty())
      lines_.emplace_back(line);
    else
      pending_.back().after.emplace_back(line);
  }
  void writeLater(std::function<void(TextOutput&)> lines) override {
    pending_.push_back({std::move(lines), {}});
  }
  const std::vector<std::string>& lines() const {
    for (Pending& block : pending_) {
      Appender appender{lines_};
      block.lines(appender);
      for (std::string& line : block.after) lines_.push_back(std::move(line));
    }
    pending_.clear();
    return lines_;
  }
  void clear() {
    lines_.clear();
    pending_.clear();
  }

 private:
  // A block written later and the lines written after it, before the next block.
  struct Pending {
    std::function<void(TextOutput&)> lines;
    std::vector<std::string> after;
  };
  class Appender final : public TextOutput {
   public:
    explicit Appender(std::vector<std::string>& lines) : lines_(lines) {}
    void writeLine(std::string_view line) override { lines_.emplace_back(line); }

   private:
    std::vector<std::string>& lines_;
  };

  mutable std::vector<std::string> lines_;
  mutable std::vector<Pending> pending_;
};

// The lines joined, each ended by '\n'.
inline std::string joinedLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 1;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace veldor::api
