#include "report/format/file_output.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace veldor {

FileOutput::~FileOutput() { close(); }

bool FileOutput::open(const std::string& name, FileOpener opener) {
  close();
  std::error_code ignored;
  created_ = std::filesystem::status(name, ignored).type() == std::filesystem::file_type::not_found;
  // Append mode creates a missing file and leaves an existing one as it is.
  file_ = opener != nullptr ? opener(name.c_str()) : std::fopen(name.c_str(), "a");
  name_ = name;
  written_ = false;
  error_ = 0;
  return file_ != nullptr;
}

void FileOutput::fail(int error) {
  if (error_ == 0) error_ = error != 0 ? error : EIO;
}

void FileOutput::writeLine(std::string_view line) {
  if (file_ == nullptr || error_ != 0) return;
  if (!written_) {
    // The first line replaces the earlier content: empty the file, then append.
    std::error_code error;
    std::filesystem::resize_file(name_, 0, error);
    if (error) fail(error.value());
    written_ = true;
  }
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
      std::fputc('\n', file_) == EOF)
    fail(errno);
}

void FileOutput::close() {
  if (file_ == nullptr) return;
  errno = 0;
  const bool flushed = std::fflush(file_) == 0 && std::ferror(file_) == 0;
  const int flushError = errno;
  errno = 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!flushed) fail(flushError);
  if (!closed) fail(errno);
}

}  // namespace veldor
