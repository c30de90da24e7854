#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/large_problem.h"
#include "cli/runner_process.h"
#include "support/scratch_directory.h"

#ifdef __linux__
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using veldor::testing::contains;
using veldor::testing::largeProblem;
using veldor::testing::readFile;
using veldor::testing::runRunner;
using veldor::testing::ScratchDirectory;
using veldor::testing::writeFile;
namespace fs = std::filesystem;

#ifdef __linux__
constexpr int kNoThreadForTheTest = 92;

// Runs the runner with arguments in the current directory as a process that may start no
// thread (RLIMIT_NPROC of 1, which binds users other than root: root runs it as nobody).
// Returns its exit code, or kNoThreadForTheTest when the limit does not hold here.
int runWithoutThreads(const std::vector<const char*>& arguments) {
  fs::permissions(fs::current_path(), fs::perms::all);
  const pid_t child = fork();
  if (child == 0) {
    const int err = open("runner_err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0666);
    dup2(err, STDERR_FILENO);
    const int out = open("/dev/null", O_WRONLY);
    dup2(out, STDOUT_FILENO);
    const rlimit one{1, 1};
    if (setrlimit(RLIMIT_NPROC, &one) != 0) _exit(90);
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(91);
    if (const pid_t probe = fork(); probe >= 0) {
      if (probe == 0) _exit(0);
      waitpid(probe, nullptr, 0);
      _exit(kNoThreadForTheTest);
    }
    // LeakSanitizer, in a sanitizer build, needs a thread of its own at exit.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    std::vector<char*> argv{const_cast<char*>(VELDOR_RUNNER_PATH)};
    for (const char* argument : arguments) argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    execv(VELDOR_RUNNER_PATH, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

// The report but its line with the time of the run.
std::string reportWithoutTime(const fs::path& report) {
  std::string kept;
  for (const std::string& line : veldor::testing::linesOf(readFile(report)))
    if (!contains(line, "Time:")) kept += line + '\n';
  return kept;
}
#endif

// A process that may start no thread runs every problem on its calling thread: the stress
// step, the -j workers and the HTML grid runs, with the files a run with threads writes.
TEST(RunnerThreadLimitTest, CompletesOnTheCallingThreadWithTheSameFiles) {
#ifndef __linux__
  GTEST_SKIP() << "process limits are tried on Linux";
#else
  struct Case {
    const char* name;
    std::vector<const char*> arguments;
    std::vector<const char*> outputs;
  };
  const std::vector<Case> cases = {
      {"plain", {"-q", "a.dat"}, {"a.out", "a.plt", "a.msg"}},
      {"four jobs", {"-q", "-j", "4", "a.dat", "b.dat"}, {"a.out", "b.plt", "b.msg"}},
      {"HTML", {"-q", "--html", "a.dat"}, {"a.out", "a.html"}},
  };
  // Enough depth points beneath enough points for the stress step to want two threads.
  const std::string problem = largeProblem(20, 40, 50);
  for (const Case& c : cases) {
    ScratchDirectory scratch;
    writeFile("a.dat", problem);
    writeFile("b.dat", problem);
    std::string arguments;
    for (const char* argument : c.arguments) arguments.append(argument).append(" ");
    ASSERT_EQ(runRunner(arguments).exitCode, 0) << c.name;
    // Every file of the free run is moved aside: the limited run, as another user, writes
    // new names only.
    std::vector<fs::path> written;
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
      if (entry.path().extension() != ".dat") written.push_back(entry.path());
    for (const fs::path& output : written) fs::rename(output, output.string() + ".free");
    const int exitCode = runWithoutThreads(c.arguments);
    if (exitCode == kNoThreadForTheTest) GTEST_SKIP() << "this system lets nobody start threads";
    ASSERT_EQ(exitCode, 0) << c.name << ": " << readFile("runner_err.txt");
    for (const char* output : c.outputs) {
      ASSERT_TRUE(fs::exists(output)) << c.name << ": " << output;
      EXPECT_TRUE(reportWithoutTime(output) == reportWithoutTime(std::string(output) + ".free"))
          << c.name << ": " << output << " differs";
    }
  }
#endif
}

}  // namespace
