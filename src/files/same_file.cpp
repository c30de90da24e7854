#include "files/same_file.h"

#include <system_error>

namespace veldor::files {

namespace fs = std::filesystem;

bool sameFile(const fs::path& first, const fs::path& second) {
  std::error_code error;
  const fs::path resolvedFirst = fs::weakly_canonical(first, error);
  if (!error && resolvedFirst == fs::weakly_canonical(second, error) && !error) return true;
  return fs::equivalent(first, second, error) && !error;
}

}  // namespace veldor::files
