#include "files/new_file.h"

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace veldor::files {

std::FILE* createNewFile(const std::filesystem::path& path, bool textMode, int& error) {
#ifdef _WIN32
  const int mode = _O_WRONLY | _O_CREAT | _O_EXCL | (textMode ? _O_TEXT : _O_BINARY);
  const int descriptor = _wopen(path.c_str(), mode, _S_IREAD | _S_IWRITE);
#else
  (void)textMode;  // POSIX text and binary files are the same
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
  if (descriptor < 0) {
    error = errno;
    return nullptr;
  }
#ifdef _WIN32
  std::FILE* file = _fdopen(descriptor, textMode ? "w" : "wb");
#else
  std::FILE* file = ::fdopen(descriptor, "w");
#endif
  if (file == nullptr) {
    error = errno;
#ifdef _WIN32
    _close(descriptor);
#else
    ::close(descriptor);
#endif
  }
  return file;
}

bool userMayWrite(const std::filesystem::path& path, int& error) {
#ifdef _WIN32
  const bool mayWrite = _waccess(path.c_str(), 2) == 0;
#else
  const bool mayWrite = ::access(path.c_str(), W_OK) == 0;
#endif
  if (!mayWrite) error = errno;
  return mayWrite;
}

}  // namespace veldor::files
