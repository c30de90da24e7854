#include "files/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <new>
#include <random>
#include <system_error>

#include "files/file_reasons.h"
#include "files/new_file.h"
#include "files/output_target.h"
#include "files/same_file.h"

namespace veldor::files {

namespace fs = std::filesystem;

namespace {

// Longest file name that still leaves room for the temporary suffix within the 255 bytes
// that file systems allow a name.
constexpr std::size_t kLongestNameWithSuffix = 200;

// A name beside target that no other write uses: the target's name, a random tag, ".part".
fs::path temporaryBeside(const fs::path& target) {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, ".%016llx.part",
                static_cast<unsigned long long>(generator()));
  fs::path name = target.filename();
  if (name.native().size() > kLongestNameWithSuffix) name.clear();
  name += suffix;
  return target.parent_path() / name;
}

// errno's value for an error of the file system library.
int errnoOf(const std::error_code& error) {
  const std::error_condition condition = error.default_error_condition();
  return condition.category() == std::generic_category() ? condition.value() : EIO;
}

}  // namespace

AtomicFile::AtomicFile(std::string role, std::string name, const fs::path& path)
    : role_(std::move(role)), name_(std::move(name)), target_(path) {
  OutputTarget checked = outputTarget(path);
  if (!checked.reason.empty()) {
    error_ = cannotBeOpened(role_, name_, checked.reason);
    return;
  }
  target_ = std::move(checked.file);
  std::error_code ignored;
  temporary_ = temporaryBeside(fs::absolute(target_, ignored));
}

void AtomicFile::discard() {
  if (!written_) return;
  std::error_code ignored;
  fs::remove(temporary_, ignored);
  written_ = false;
}

void AtomicFile::refuse(FileError error) {
  error_ = std::move(error);
  discard();
}

void AtomicFile::refuseIfItReplaces(const fs::path& other, const std::string& otherRole) {
  if (!error_ && !other.empty() && sameFile(target_, other))
    refuse(alsoAnotherRole(role_, name_, otherRole));
}

bool AtomicFile::write(std::string_view text, LineEnds lineEnds) {
  if (error_) return false;
  int error = 0;
  std::FILE* file = createNewFile(temporary_, lineEnds == LineEnds::kPlatform, error);
  // No memory for the stream is the failure of the run, not of the name.
  if (file == nullptr && error == ENOMEM) throw std::bad_alloc();
  if (file == nullptr) {
    refuse(cannotBeOpened(role_, name_, openFailureReason(error)));
    return false;
  }
  written_ = true;
  errno = 0;
  const bool whole = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const int writeError = errno;
  errno = 0;
  const bool closed = std::fclose(file) == 0;
  if (!whole || !closed) {
    const int reported = !whole ? writeError : errno;
    refuse(notWrittenCompletely(role_, name_, writeFailureReason(reported != 0 ? reported : EIO)));
    return false;
  }
  std::error_code ignored;
  const fs::file_status replaced = fs::status(target_, ignored);
  // The read and write permissions of the file replaced, never a set-user-ID bit.
  if (fs::exists(replaced))
    fs::permissions(temporary_, replaced.permissions() & fs::perms::all, ignored);
  return true;
}

bool AtomicFile::commit() {
  if (error_ || !written_) return false;
  // The name may have become something else since it was checked.
  if (const std::string reason = nameReason(target_, false); !reason.empty()) {
    refuse(cannotBeOpened(role_, name_, reason));
    return false;
  }
  std::error_code error;
  fs::rename(temporary_, target_, error);
  if (error) {
    refuse(notWrittenCompletely(role_, name_, writeFailureReason(errnoOf(error))));
    return false;
  }
  written_ = false;
  return true;
}

}  // namespace veldor::files
