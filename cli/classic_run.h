#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Calls the exported routine IVELDOR(4, 0) with directory as the current directory, on the
// names.dat found there, exactly as a host application does. Nothing when the directory
// cannot be entered.
std::optional<std::int32_t> runNamesDirectory(const std::filesystem::path& directory,
                                              std::string& error);
