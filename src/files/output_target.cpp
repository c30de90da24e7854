#include "files/output_target.h"

#include <system_error>

#include "files/file_reasons.h"
#include "files/new_file.h"

namespace veldor::files {

namespace fs = std::filesystem;

OutputTarget outputTarget(const fs::path& path) {
  if (path.empty()) return {{}, "ITS NAME IS BLANK"};
  if (std::string reason = nameReason(path, false); !reason.empty()) return {{}, reason};
  std::error_code error;
  fs::path file = path;
  if (fs::is_symlink(fs::symlink_status(path, error))) {
    file = fs::canonical(path, error);
    if (error) return {{}, openFailureReason(error.default_error_condition().value())};
  }
  int denied = 0;
  if (fs::exists(file, error) && !userMayWrite(file, denied))
    return {{}, openFailureReason(denied)};
  return {file, ""};
}

}  // namespace veldor::files
