// veldor: runs foundation-settlement analyses from the command line and answers with the
// settlement of every point, the warnings that matter and the checks of the data.
#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "classic_run.h"
#include "interrupt_cleanup.h"
#include "problem_files.h"
#include "problem_run.h"
#include "runner_options.h"
#include "veldor/veldor_api.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitRunnerFailure = 3;

std::mutex consoleLock;

// Runs every problem, up to options.jobs at the same time, each on its own analysis; prints
// each summary in the order of the command line as soon as it and those before it are done.
// Returns the exit code.
int runProblems(const RunnerOptions& options) {
  const std::vector<std::string>& problems = options.problemFiles;
  const bool several = problems.size() > 1;
  std::vector<RunOutcome> outcomes(problems.size());
  std::vector<bool> done(problems.size(), false);
  std::mutex lock;
  std::condition_variable finished;
  std::size_t next = 0;

  auto work = [&] {
    for (;;) {
      std::size_t index = 0;
      {
        const std::lock_guard guard(lock);
        if (next == problems.size()) return;
        index = next++;
      }
      const std::string prefix = several ? problems[index] + ": " : "";
      const TraceSink trace = [&prefix](const std::string& line) {
        const std::lock_guard guard(consoleLock);
        std::cerr << prefix << line << '\n';
      };
      RunOutcome outcome;
      try {
        outcome = runProblem(options, problems[index], trace);
      } catch (const std::exception& failure) {
        outcome.runnerFailed = true;
        outcome.failures = "veldor: " + problems[index] + ": " + failure.what() + "\n";
      }
      const std::lock_guard guard(lock);
      outcomes[index] = std::move(outcome);
      done[index] = true;
      finished.notify_all();
    }
  };
  const std::size_t workers =
      std::min<std::size_t>(static_cast<std::size_t>(options.jobs), problems.size());
  std::vector<std::thread> threads;
  for (std::size_t w = 0; w < workers; ++w) threads.emplace_back(work);

  int worst = 0;
  bool runnerFailed = false;
  for (std::size_t index = 0; index < problems.size(); ++index) {
    std::unique_lock guard(lock);
    finished.wait(guard, [&] { return done[index]; });
    const RunOutcome& outcome = outcomes[index];
    guard.unlock();
    {
      const std::lock_guard console(consoleLock);
      std::cerr << outcome.failures << std::flush;
      std::cout << outcome.summary << std::flush;
    }
    worst = std::max(worst, outcome.status);
    runnerFailed = runnerFailed || outcome.runnerFailed;
  }
  for (std::thread& thread : threads) thread.join();
  return runnerFailed ? kExitRunnerFailure : worst;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<RunnerOptions> options = parseRunnerOptions(argc, argv, error);
  if (!options) {
    std::cerr << "veldor: " << error << "\n\n" << kRunnerUsage;
    return kExitUsage;
  }
  switch (options->action) {
    case RunnerOptions::Action::kHelp:
      std::cout << kRunnerUsage;
      return 0;
    case RunnerOptions::Action::kVersion:
      std::cout << "veldor " << VELDOR_VERSION << '\n';
      return 0;
    case RunnerOptions::Action::kRunNamesDirectory: {
      const std::optional<std::int32_t> status = runNamesDirectory(options->namesDirectory, error);
      if (!status) break;
      std::cout << options->namesDirectory << "/names.dat: status " << *status << ": "
                << veldor_status_text(*status) << '\n';
      return *status;
    }
    case RunnerOptions::Action::kRunProblems: {
      interrupt_cleanup::install();
      if (const std::vector<std::string> shared = filesSharedByProblems(*options);
          !shared.empty()) {
        for (const std::string& line : shared) std::cerr << "veldor: FILE ERROR: " << line << '\n';
        std::cerr << "veldor: nothing was written: give the problems different names, or run "
                     "them one at a time\n";
        return VELDOR_STATUS_FILES_NOT_SET_UP;
      }
      if (!options->csvDirectory.empty()) {
        std::error_code status;
        std::filesystem::create_directories(options->csvDirectory, status);
        if (status) {
          std::cerr << "veldor: FILE ERROR: cannot create the CSV folder " << options->csvDirectory
                    << ": " << status.message() << '\n';
          return VELDOR_STATUS_FILES_NOT_SET_UP;
        }
      }
      try {
        return runProblems(*options);
      } catch (const std::exception& failure) {
        error = failure.what();
      }
      break;
    }
  }
  std::cerr << "veldor: " << error << '\n';
  return kExitRunnerFailure;
}
