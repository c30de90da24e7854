/*
 * Runs the library's classic request inside a given directory and reports whether that directory
 * could be entered.
 */
#include "classic_run.h"

#include <system_error>

#include "veldor/veldor.h"

namespace fs = std::filesystem;

std::optional<std::int32_t> runNamesDirectory(const fs::path& directory, std::string& error) {
  std::error_code status;
  const fs::path previous = fs::current_path(status);
  // The directory is entered only when the current one was read, so there is a place to return to.
  if (!status) fs::current_path(directory, status);
  if (status) {
    error = "cannot enter " + directory.string() + ": " + status.message();
    return std::nullopt;
  }
  const std::int32_t word = IVELDOR(VELDOR_REQUEST_RUN, 0);
  fs::current_path(previous, status);
  return word;
}
