#pragma once

#include <filesystem>

// Files that must not outlive the runner: the half-written outputs of the runs in progress.
// When the runner is interrupted (Ctrl-C, SIGTERM, SIGHUP) the handler removes every file
// still registered, then ends the process as the signal would have.
namespace interrupt_cleanup {

// Installs the handlers; call once before the first registration.
void install();

// Registers a file to remove on interruption; false when every slot is in use.
bool add(const std::filesystem::path& file);

// Forgets a file registered with add; never throws, so that it serves destructors.
void remove(const std::filesystem::path& file) noexcept;

}  // namespace interrupt_cleanup
