#pragma once

#include <filesystem>

namespace veldor::files {

// Whether two names reach one file: the same name once every symbolic link of it is
// resolved, or the same existing file (a hard link, a bind mount).
bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second);

}  // namespace veldor::files
