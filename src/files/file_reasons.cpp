#include "files/file_reasons.h"

#include <cerrno>
#include <system_error>

namespace veldor::files {

namespace fs = std::filesystem;

namespace {

// Why an existing file cannot stand in a role: only a regular file can, since a device, a
// pipe or a socket may block the run, feed it without end or swallow its output.
std::string kindReason(fs::file_type type) {
  switch (type) {
    case fs::file_type::regular:
      return "";
    case fs::file_type::directory:
      return "IT IS A DIRECTORY";
    case fs::file_type::fifo:
      return "IT IS A PIPE, NOT A REGULAR FILE";
    case fs::file_type::socket:
      return "IT IS A SOCKET, NOT A REGULAR FILE";
    case fs::file_type::character:
    case fs::file_type::block:
      return "IT IS A DEVICE, NOT A REGULAR FILE";
    default:
      return "IT IS NOT A REGULAR FILE";
  }
}

// Why a name that the system does not find as a file cannot be used, from the error of
// looking it up; empty for a new name in an existing directory, unless it names an input.
std::string lookupReason(const fs::path& path, const std::error_code& error, bool isInput) {
  if (error == std::errc::too_many_symbolic_link_levels)
    return "ITS PATH LEADS INTO A LOOP OF SYMBOLIC LINKS";
  if (error == std::errc::not_a_directory) return "A PART OF ITS PATH IS A FILE, NOT A DIRECTORY";
  if (error == std::errc::permission_denied) return "PERMISSION DENIED";
  if (error == std::errc::filename_too_long) return "ITS PATH IS TOO LONG FOR THE SYSTEM";
  std::error_code ignored;
  if (fs::is_symlink(fs::symlink_status(path, ignored)))
    return "IT IS A SYMBOLIC LINK TO A FILE THAT DOES NOT EXIST";
  // The nearest folder of the path that exists must be a directory, and so must the parent.
  const fs::path parent = fs::absolute(path, ignored).parent_path();
  for (fs::path folder = parent; !folder.empty(); folder = folder.parent_path()) {
    const fs::file_status status = fs::status(folder, ignored);
    if (fs::exists(status)) {
      if (!fs::is_directory(status)) return "A PART OF ITS PATH IS A FILE, NOT A DIRECTORY";
      break;
    }
    if (folder == folder.parent_path()) break;
  }
  if (!parent.empty() && !fs::is_directory(parent, ignored)) return "ITS DIRECTORY DOES NOT EXIST";
  return isInput ? "IT DOES NOT EXIST" : "";
}

}  // namespace

std::string nameReason(const fs::path& path, bool isInput) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found || error) return lookupReason(path, error, isInput);
  return kindReason(status.type());
}

std::string openFailureReason(int error) {
  if (error == EACCES || error == EPERM || error == EROFS) return "PERMISSION DENIED";
  return "THE SYSTEM REFUSED TO OPEN IT";
}

std::string writeFailureReason(int error) {
  switch (error) {
    case ENOSPC:
      return "THE DISK IS FULL";
#ifdef EDQUOT
    case EDQUOT:
      return "THE DISK QUOTA IS EXHAUSTED";
#endif
    case EFBIG:
      return "THE FILE HAS REACHED ITS SIZE LIMIT";
    case EIO:
      return "A DEVICE ERROR OCCURRED";
    case EBADF:
      return "THE FILE IS NOT OPEN FOR WRITING";
    case EACCES:
    case EPERM:
    case EROFS:
      return "PERMISSION DENIED";
    default:
      return "THE SYSTEM REPORTED ERROR " + std::to_string(error);
  }
}

}  // namespace veldor::files
