#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace veldor::api {

enum class LineEnds {
  kPlatform,  // the platform's text-file line ends, as the exported routine's files have
  kNewline    // '\n' as written
};

// A path given as UTF-8.
std::filesystem::path pathFromUtf8(std::string_view path);

// Writes text to path through a temporary file beside it that is renamed into place, so
// that a failure leaves no half-written file under the final name. Returns 0, or 16 when the
// file could not be written.
std::int32_t writeFileSafely(const std::filesystem::path& path, std::string_view text,
                             LineEnds lineEnds);

}  // namespace veldor::api
