#pragma once

#include <string>

// The runner's exit codes of its own, beside the worst status word of its runs.
inline constexpr int kExitUsage = 2;
inline constexpr int kExitRunnerFailure = 3;

// The runner's help: its usage, its options and what its exit status tells.
std::string runnerUsage();
