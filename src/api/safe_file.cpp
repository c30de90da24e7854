#include "api/safe_file.h"

#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

#include "veldor/veldor.h"

namespace veldor::api {

namespace {

// A name beside the final one that no other thread writing the same file uses at once.
std::filesystem::path temporaryBeside(const std::filesystem::path& path, std::string_view text) {
  const std::size_t tag = std::hash<std::thread::id>()(std::this_thread::get_id()) ^
                          reinterpret_cast<std::uintptr_t>(text.data());
  std::filesystem::path temporary = path;
  temporary += ".tmp" + std::to_string(tag % 1000000007u);
  return temporary;
}

}  // namespace

std::filesystem::path pathFromUtf8(std::string_view path) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
}

std::int32_t writeFileSafely(const std::filesystem::path& path, std::string_view text,
                             LineEnds lineEnds) {
  const std::filesystem::path temporary = temporaryBeside(path, text);
  {
    const auto mode = lineEnds == LineEnds::kPlatform
                          ? std::ios::out | std::ios::trunc
                          : std::ios::out | std::ios::trunc | std::ios::binary;
    std::ofstream stream(temporary, mode);
    if (stream.is_open()) {
      stream.write(text.data(), static_cast<std::streamsize>(text.size()));
      stream.close();
    }
    if (!stream.good()) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return VELDOR_STATUS_OUTPUT_NOT_WRITTEN;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return VELDOR_STATUS_OUTPUT_NOT_WRITTEN;
  }
  return 0;
}

}  // namespace veldor::api
