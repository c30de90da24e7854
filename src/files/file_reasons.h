#pragma once

#include <filesystem>
#include <string>

// Why a file of a run cannot be used, in the words of the file checks that every face
// shows: the exported routine's console, the library's errors, the runner's failure lines.
namespace veldor::files {

// Why a name cannot stand as an input, which must be an existing regular file, or as an
// output, an existing regular file or a new name in an existing directory; symbolic links
// are followed. Empty when it can.
std::string nameReason(const std::filesystem::path& path, bool isInput);

// Why the system refused to open a file, from its errno value.
std::string openFailureReason(int error);

// Why a file could not be written completely, from its errno value.
std::string writeFailureReason(int error);

}  // namespace veldor::files
