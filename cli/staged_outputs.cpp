/*
 * Writes each output to a temporary file beside its final name and then moves every one into place
 * by renaming, so an output is replaced whole or not at all. Each temporary name is first
 * registered with interrupt_cleanup. stage writes one file, commit renames them all in order, and
 * the destructor removes any temporary not yet renamed.
 */
#include "staged_outputs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include "interrupt_cleanup.h"

namespace fs = std::filesystem;

namespace {

fs::path temporaryNameBeside(const fs::path& finalName) {
  // One generator per thread, so threads never share its state; 64 random bits become 16 hex
  // digits before ".part".
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, ".%016llx.part",
                static_cast<unsigned long long>(generator()));
  fs::path name = finalName;
  name += suffix;
  return name;
}

}  // namespace

StagedOutputs::~StagedOutputs() {
  for (Staged& staged : staged_) discard(staged);
}

// An empty temporary name marks an entry already renamed or removed, so a second call does
// nothing.
void StagedOutputs::discard(Staged& staged) {
  if (staged.temporary.empty()) return;
  std::error_code ignored;
  fs::remove(staged.temporary, ignored);
  interrupt_cleanup::remove(staged.temporary);
  staged.temporary.clear();
}

bool StagedOutputs::stage(const fs::path& finalName, const std::string& text, std::string& error) {
  // Held before the file exists, so that the destructor removes it whatever fails later.
  staged_.push_back({temporaryNameBeside(finalName), finalName});
  Staged& staged = staged_.back();
  if (!interrupt_cleanup::add(staged.temporary)) {
    staged_.pop_back();
    error = "too many files in progress";
    return false;
  }
  std::FILE* file = std::fopen(staged.temporary.string().c_str(), "w");
  if (file == nullptr) {
    error = std::strerror(errno);
    discard(staged);
    staged_.pop_back();
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // errno is saved at once because fclose may change it before the message is made.
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    error = std::strerror(written ? errno : writeError);
    return false;
  }
  return true;
}

// Renames in staging order and stops at the first failure; files already renamed stay in place,
// and the destructor removes the temporaries after the failure.
bool StagedOutputs::commit(std::string& error) {
  for (Staged& staged : staged_) {
    std::error_code status;
    fs::rename(staged.temporary, staged.final, status);
    if (status) {
      error = staged.final.string() + ": " + status.message();
      return false;
    }
    interrupt_cleanup::remove(staged.temporary);
    staged.temporary.clear();
  }
  return true;
}
