#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace veldor::testing {

// The shipped example: a 10 ft square footing at the surface of a 10 ft clay layer, one
// point under its centre, which settles 2.282 in by hand calculation.
inline std::string exampleProblem() {
  return readFile(std::filesystem::path(VELDOR_EXAMPLES_DIR) / "square_footing.dat");
}

// What one call of the runner printed and returned.
struct RunnerResult {
  int exitCode;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Text with CR LF line ends (as a Windows console writes them) turned into LF.
inline std::string withoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

// Runs the command-line runner with arguments (already quoted for the shell) in the current
// directory.
inline RunnerResult runRunner(const std::string& arguments) {
  std::string command = "\"";
  command.append(VELDOR_RUNNER_PATH).append("\" ").append(arguments);
  command.append(" > runner_out.txt 2> runner_err.txt");
#ifdef _WIN32
  // cmd.exe drops the first and the last quote of its command line.
  command = "\"" + command + "\"";
#endif
  const int result = std::system(command.c_str());
#ifdef _WIN32
  const int exitCode = result;
#else
  const int exitCode = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
#endif
  RunnerResult run{exitCode, withoutCarriageReturns(readFile("runner_out.txt")),
                   withoutCarriageReturns(readFile("runner_err.txt"))};
  std::filesystem::remove("runner_out.txt");
  std::filesystem::remove("runner_err.txt");
  return run;
}

inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A report's lines but the one that holds the time of the run (two runs may fall either side
// of a second).
inline std::vector<std::string> reportWithoutTime(const std::string& report) {
  std::vector<std::string> lines = linesOf(report);
  std::erase_if(lines, [](const std::string& line) { return contains(line, "Time:"); });
  return lines;
}

}  // namespace veldor::testing
