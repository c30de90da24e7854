#pragma once

#include <cstdio>
#include <string>

#include "report/format/text_output.h"

namespace veldor {

// Opens a file for appending by name: std::fopen(name, "a") unless a test replaces it.
using FileOpener = std::FILE* (*)(const char* name);

// An output file of a run. Opening uses an existing file or creates a missing one without
// touching its content; the first line written replaces the earlier content, so a file to
// which nothing is written keeps what it held. Every write, the emptying and the close are
// checked; the first failure is kept.
class FileOutput final : public TextOutput {
 public:
  FileOutput() = default;
  FileOutput(const FileOutput&) = delete;
  FileOutput& operator=(const FileOutput&) = delete;
  ~FileOutput() override;

  // Opens the file under name; false when the system refuses (errno tells why).
  bool open(const std::string& name, FileOpener opener = nullptr);
  bool isOpen() const { return file_ != nullptr; }
  void writeLine(std::string_view line) override;
  void close();

  const std::string& name() const { return name_; }
  // Whether the file did not exist before this run opened it.
  bool created() const { return created_; }
  // Whether a line, the emptying or the close failed; error() is the system's error number.
  bool failed() const { return error_ != 0; }
  int error() const { return error_; }

 private:
  void fail(int error);

  std::FILE* file_ = nullptr;
  std::string name_;
  bool written_ = false;
  bool created_ = false;
  int error_ = 0;
};

}  // namespace veldor
