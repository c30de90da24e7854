#pragma once

#include <cstdio>
#include <filesystem>

// The few file calls that the standard library leaves to the platform.
namespace veldor::files {

// Creates path for writing, failing when anything already has that name (a file, a link
// planted there): text mode writes the platform's line ends. Null with errno's value in
// error when it cannot.
std::FILE* createNewFile(const std::filesystem::path& path, bool textMode, int& error);

// Whether the user may write the existing file path; errno's value in error when not.
bool userMayWrite(const std::filesystem::path& path, int& error);

}  // namespace veldor::files
