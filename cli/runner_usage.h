#pragma once

#include <string>

// The runner's exit codes of its own, beside the worst status word of its runs.
inline constexpr int kExitUsage = 2;
inline constexpr int kExitRunnerFailure = 3;

// The runner's help: its usage, its options and what its exit status tells.
std::string runnerUsage();

// The usage lines that open the help.
inline constexpr const char* kUsageLines =
    "usage: veldor [options] PROBLEM.dat|PROBLEM.json [...]\n"
    "       veldor [options] - < PROBLEM.dat\n"
    "       veldor convert IN OUT\n"
    "       veldor --names-dir DIR\n";

// What follows a command-line error: the usage lines and where the options are told.
std::string commandLineHint();
