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
// they are written (report, plot, messages, then JSON, HTML, the map CSV and the CSV tables when
// asked for).
struct ProblemFiles {
  std::string given;            // the input as the command line gives it
  std::filesystem::path input;  // absolute; empty for standard input
  std::vector<OutputFile> outputs;

  bool fromStandardInput() const { return input.empty(); }
};

// Absolute names: the classic outputs default to the problem's name with .out, .plt and
// .msg; the CSV tables are PROBLEM.points.csv, PROBLEM.profiles.csv, PROBLEM.sublayers.csv,
// PROBLEM.contact_pressures.csv and PROBLEM.time_settlements.csv in the CSV folder. Standard
// input (-) has no name to put outputs beside: it gets only the outputs that the options name,
// and the five tables without the prefix in the CSV folder.
ProblemFiles resolveProblemFiles(const RunnerOptions& options, const std::string& problemFile);

// Why the run's files cannot be set up, one line each, before anything is read: an input
// that is not an existing regular file; an output that is not a regular file or a new name in
// an existing folder, or is the runner's own console; two roles (the input included) that
// reach one file. Outputs behind symbolic links get their target.
std::vector<std::string> fileErrors(ProblemFiles& files);

// Outputs of one problem that reach the input or an output of another, one line each: the
// second run would destroy the first one's file.
std::vector<std::string> filesSharedByProblems(const RunnerOptions& options);

// A role as the file messages name it: "REPORT FILE", "POINTS CSV FILE", ...
std::string fileRoleName(const std::string& role);

// The output that holds role.
const OutputFile* outputFor(const ProblemFiles& files, const std::string& role);
