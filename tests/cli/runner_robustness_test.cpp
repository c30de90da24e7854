#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/large_problem.h"
#include "cli/runner_process.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

using veldor::testing::contains;
using veldor::testing::largeProblem;
using veldor::testing::readFile;
using veldor::testing::reportWithoutTime;
using veldor::testing::ScratchDirectory;
using veldor::testing::writeFile;
namespace fs = std::filesystem;

// The names in a folder.
[[maybe_unused]] std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RunnerInterruptTest, LeavesNothingBehindWhenInterruptedInTheMiddleOfARun) {
#ifdef _WIN32
  GTEST_SKIP() << "sending SIGINT or SIGTERM to another process needs POSIX signals";
#else
  for (const int signal : {SIGINT, SIGTERM}) {
    ScratchDirectory scratch;
    fs::create_directory("tmp");
    writeFile("big.dat", largeProblem(250, 250, 387));
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      const int err = open("runner_err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(err, STDERR_FILENO);
      setenv("TMPDIR", (scratch.path() / "tmp").c_str(), 1);
      execl(VELDOR_RUNNER_PATH, VELDOR_RUNNER_PATH, "-v", "big.dat", static_cast<char*>(nullptr));
      _exit(127);
    }
    // The reader's trace ends with the pile counts and the area count: the long stress step
    // has begun when they are on standard error.
    int status = 0;
    bool ended = false;
    while (!contains(readFile("runner_err.txt"), "\n0 1 250\n")) {
      if (waitpid(child, &status, WNOHANG) == child) {
        ended = true;
        break;
      }
      usleep(10000);
    }
    ASSERT_FALSE(ended) << "the runner ended before it was interrupted";
    kill(child, signal);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
    EXPECT_EQ(namesIn("."), (std::vector<std::string>{"big.dat", "runner_err.txt", "tmp"}));
    EXPECT_TRUE(namesIn("tmp").empty()) << "a folder of the run is left in the temporary folder";
  }
#endif
}

TEST(RunnerInterruptTest, TwoRunsOfOneProblemAtOnceLeaveOneCompleteSet) {
#ifdef _WIN32
  GTEST_SKIP() << "starting two runners at once uses the POSIX shell";
#else
  ScratchDirectory scratch;
  writeFile("big.dat", largeProblem(50, 50, 100));
  const std::string runner = std::string("\"") + VELDOR_RUNNER_PATH + "\" big.dat > /dev/null 2>&1";
  ASSERT_EQ(std::system(runner.c_str()), 0);
  const std::vector<std::string> report = reportWithoutTime(readFile("big.out"));
  const std::string plot = readFile("big.plt");
  const std::string messages = readFile("big.msg");
  ASSERT_FALSE(plot.empty());
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::string both =
        "(" + runner + "; echo $? > first) & (" + runner + "; echo $? > second) & wait";
    ASSERT_EQ(std::system(both.c_str()), 0);
    EXPECT_EQ(readFile("first"), "0\n");
    EXPECT_EQ(readFile("second"), "0\n");
    EXPECT_EQ(reportWithoutTime(readFile("big.out")), report);
    EXPECT_EQ(readFile("big.plt"), plot);
    EXPECT_EQ(readFile("big.msg"), messages);
  }
#endif
}

TEST(RunnerWriteFailureTest, AnOutputThatCannotBeWrittenGivesSixteenAndKeepsTheEarlierSet) {
#ifdef _WIN32
  GTEST_SKIP() << "a limit on the size of the files a process writes needs POSIX resource limits";
#else
  ScratchDirectory scratch;
  writeFile("job.dat", veldor::testing::exampleProblem());
  writeFile("job.out", "earlier report\n");
  // The example's report is about 9 kB: with files limited to 4 kB it cannot be written.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execl(VELDOR_RUNNER_PATH, VELDOR_RUNNER_PATH, "-q", "job.dat", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 16);
  EXPECT_EQ(readFile("job.out"), "earlier report\n");
  EXPECT_EQ(namesIn("."), (std::vector<std::string>{"job.dat", "job.out"}));
#endif
}

}  // namespace
