#include <gtest/gtest.h>

#include <string>

#include "cli/runner_process.h"

namespace {

using veldor::testing::contains;
using veldor::testing::linesOf;
using veldor::testing::runRunner;
using veldor::testing::ScratchDirectory;

// The text with every run of blanks and line ends made one blank.
std::string oneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n';
    if (!blank)
      line += c;
    else if (!line.empty() && line.back() != ' ')
      line += ' ';
  }
  return line;
}

TEST(RunnerHelpTest, NamesEveryStatusARunStopsWithAndTheRunnersOwnCodes) {
  ScratchDirectory scratch;
  const auto run = runRunner("--help");
  EXPECT_EQ(run.exitCode, 0);
  // The status words of veldor.h (10 to 17) and the runner's codes 2 and 3 (main.cpp), as
  // the help printed them before its sentence was composed from the status table.
  EXPECT_TRUE(contains(oneLine(run.out),
                       "exit status: 0 when every run completed; otherwise the worst status word "
                       "(10 files, 11 curve points, 12 area checks, 13 zero pressure, 14 "
                       "unreadable input, 15 input out of range, 16 output not written, 17 "
                       "internal failure), 2 for a command-line error, 3 when the runner itself "
                       "cannot work."))
      << run.out;
  for (const std::string& line : linesOf(run.out)) EXPECT_LE(line.size(), 88u) << line;
}

}  // namespace
