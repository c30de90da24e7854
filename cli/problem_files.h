#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "runner_options.h"

// One output file of a run: the name the report echoes and the file actually written (the
// same, or the regular file a symbolic link leads to).
struct OutputFile {
  std::string role;  // "report", "plot", ...
  std::filesystem::path name;
  std::filesystem::path target;
};

// The files of one problem: its input and every output the options ask for, in the order
// they are written (report, plot, messages, then JSON and the CSV tables when asked for).
struct ProblemFiles {
  std::filesystem::path input;
  std::vector<OutputFile> outputs;
};

// Absolute names: the classic outputs default to the problem's name with .out, .plt and
// .msg; the CSV tables are PROBLEM.points.csv and PROBLEM.profiles.csv in the CSV folder.
ProblemFiles resolveProblemFiles(const RunnerOptions& options, const std::string& problemFile);

// Why the run's files cannot be set up, one line each, before anything is read: an input that
// does not exist or is a folder; an output that names something other than a regular file or
// a new name (a device, a folder, a pipe), or lies in a folder that does not exist; two roles
// (the input included) that reach one file. Outputs behind symbolic links get their target.
std::vector<std::string> fileErrors(ProblemFiles& files);

// The output that holds role.
const OutputFile* outputFor(const ProblemFiles& files, const std::string& role);
