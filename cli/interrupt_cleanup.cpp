#include "interrupt_cleanup.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace interrupt_cleanup {

namespace {

// Room for the staged files of the most jobs the runner allows, seven files each.
constexpr std::size_t kSlots = 512;

// The handler reads the slots without locking; a registration publishes a complete name
// with one atomic store, and a name is freed only when no handler can be reading it.
std::array<std::atomic<char*>, kSlots> slots{};
std::atomic<bool> cleaning{false};
std::mutex registration;

void removeFile(const char* name) {
#ifdef _WIN32
  std::remove(name);
#else
  ::unlink(name);
#endif
}

extern "C" void onInterrupt(int signal) {
  cleaning.store(true);
  for (std::atomic<char*>& slot : slots) {
    if (const char* name = slot.load(); name != nullptr) removeFile(name);
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void install() {
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
#ifndef _WIN32
  std::signal(SIGHUP, onInterrupt);
#endif
}

bool add(const std::filesystem::path& file) {
  const std::string name = file.string();
  const std::lock_guard lock(registration);
  for (std::atomic<char*>& slot : slots) {
    if (slot.load() != nullptr) continue;
    char* copy = new char[name.size() + 1];
    std::memcpy(copy, name.c_str(), name.size() + 1);
    slot.store(copy);
    return true;
  }
  return false;
}

void remove(const std::filesystem::path& file) noexcept {
  try {
    const std::string name = file.string();
    const std::lock_guard lock(registration);
    for (std::atomic<char*>& slot : slots) {
      const char* held = slot.load();
      if (held == nullptr || name != held) continue;
      char* taken = slot.exchange(nullptr);
      // A handler that has started may still be reading the name; the process ends with it.
      if (!cleaning.load()) delete[] taken;
      return;
    }
  } catch (const std::exception&) {
    // No memory for the name: the slot stays, and an interruption would only try to remove
    // a file that is gone.
  }
}

}  // namespace interrupt_cleanup
