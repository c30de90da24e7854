#pragma once

#include <deque>
#include <filesystem>
#include <string>

#include "files/atomic_file.h"

// The output files of one run, each written whole beside its final name (files::AtomicFile)
// and all renamed into place only when every one has been written: two runs on the same
// problem never write into one another's files, and an interrupted or failed run leaves no
// half-written file under a final name. The files in progress are removed on interruption.
class StagedOutputs {
 public:
  // Writes text (lines ended by '\n') beside name, checked as an output in role; false when
  // it cannot be written, see error().
  bool stage(const std::string& role, const std::filesystem::path& name, const std::string& text,
             veldor::files::LineEnds lineEnds);

  // Renames every staged file into place; false when one cannot be, see error().
  bool commit();

  // The failure of the last stage or commit.
  const veldor::files::FileError& error() const { return error_; }

 private:
  // An output in progress, known to the interruption handler for as long as it exists.
  struct Staged {
    Staged(const std::string& role, const std::filesystem::path& name);
    ~Staged();
    Staged(const Staged&) = delete;
    Staged& operator=(const Staged&) = delete;
    veldor::files::AtomicFile file;
    bool registered = false;
  };
  std::deque<Staged> staged_;
  veldor::files::FileError error_;
};
