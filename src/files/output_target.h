#pragma once

#include <filesystem>
#include <string>

namespace veldor::files {

// Where an output named path goes, or why it cannot go there.
struct OutputTarget {
  // path itself, or for a symbolic link the regular file it leads to; empty when refused
  std::filesystem::path file;
  // why path cannot be written, in the words of the file checks; empty when it can
  std::string reason;
};

// Checks path as an output: a regular file the user may write or a new name in an existing
// directory; a symbolic link stands for the regular file it leads to.
OutputTarget outputTarget(const std::filesystem::path& path);

}  // namespace veldor::files
