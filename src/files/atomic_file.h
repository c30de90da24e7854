#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "files/file_error.h"

namespace veldor::files {

enum class LineEnds {
  kPlatform,  // the platform's text-file line ends, as the exported routine's files have
  kNewline    // '\n' as written
};

// One output file, written whole or not at all: the one way every face (the library's
// writers, the runner) replaces a file.
//
// The name must be a regular file or a new name in an existing directory; a symbolic link
// to a regular file stands for that file, which is replaced while the link is kept, as the
// exported routine writes through it. A directory, a device, a pipe, a socket, a link to
// nothing and a file the user may not write are refused (status 10) and never touched.
// The text goes to a new file beside the final one, created for this write alone and given
// the permissions of the file it replaces; commit renames it into place, so a failure
// leaves no half-written file under the name and the earlier content as it was.
class AtomicFile {
 public:
  // Checks path (shown as name in messages) as an output in role ("JSON FILE", ...).
  AtomicFile(std::string role, std::string name, const std::filesystem::path& path);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile() { discard(); }

  // Refuses the output when it would replace other, the file of otherRole (an input).
  void refuseIfItReplaces(const std::filesystem::path& other, const std::string& otherRole);

  // Writes text under the temporary name; false with the error when it cannot.
  bool write(std::string_view text, LineEnds lineEnds);
  // Renames the text written into place; false with the error when it cannot.
  bool commit();
  // Removes the text written and not put in place.
  void discard();

  const FileError& error() const { return error_; }
  // The name written before commit, known from construction on.
  const std::filesystem::path& temporary() const { return temporary_; }

 private:
  void refuse(FileError error);

  std::string role_;
  std::string name_;
  std::filesystem::path target_;  // the name, or the file its link leads to
  std::filesystem::path temporary_;
  bool written_ = false;
  FileError error_;
};

}  // namespace veldor::files
