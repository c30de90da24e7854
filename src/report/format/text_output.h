#pragma once

#include <functional>
#include <string_view>

#include "report/format/run_observer.h"

namespace veldor {

// A destination of text lines: a run's file, the console, or a test's buffer.
class TextOutput {
 public:
  virtual ~TextOutput() = default;
  // Writes one line; the terminator is added by the destination.
  virtual void writeLine(std::string_view line) = 0;
  // Writes the lines that `lines` writes, which depend only on values that no longer change.
  // A destination held in memory may write them only when its text is asked for, in their
  // place among the other lines; a file writes them at once.
  virtual void writeLater(std::function<void(TextOutput&)> lines) { lines(*this); }
};

// The console of a run: the process's standard error stream.
class ConsoleOutput final : public TextOutput {
 public:
  void writeLine(std::string_view line) override;
};

// The destinations a run writes to.
struct RunOutputs {
  TextOutput& report;
  TextOutput& plot;
  TextOutput& message;
  TextOutput& console;
  RunObserver* observer = nullptr;  // none for the exported routine's runs
};

}  // namespace veldor
