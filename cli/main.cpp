// veldor: runs foundation-settlement analyses from the command line and answers with the
// settlement of every point, the warnings that matter and the checks of the data.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "classic_run.h"
#include "interrupt_cleanup.h"
#include "parallel/index_workers.h"
#include "problem_convert.h"
#include "problem_files.h"
#include "problem_run.h"
#include "runner_options.h"
#include "runner_usage.h"
#include "veldor/veldor_api.h"

namespace {

std::mutex consoleLock;

// Runs one problem; a failure of the runner itself becomes the problem's failure lines.
RunOutcome runGuarded(const RunnerOptions& options, const std::string& problem,
                      const std::string& prefix) {
  const TraceSink trace = [&prefix](const std::string& line) {
    const std::lock_guard guard(consoleLock);
    std::cerr << prefix << line << '\n';
  };
  RunOutcome outcome;
  try {
    outcome = runProblem(options, problem, trace);
  } catch (const std::bad_alloc&) {
    throw;  // out of memory is status 17 for the whole runner, never a runner failure (3)
  } catch (const std::exception& failure) {
    outcome.runnerFailed = true;
    outcome.failures = "veldor: " + problem + ": " + failure.what() + "\n";
  }
  return outcome;
}

// Runs every problem, up to options.jobs at the same time on the calling thread and its
// helpers, each on its own analysis; prints each summary in the order of the command line as
// soon as it and those before it are done. Returns the exit code.
int runProblems(const RunnerOptions& options) {
  const std::vector<std::string>& problems = options.problemFiles;
  const bool several = problems.size() > 1;
  std::vector<RunOutcome> outcomes(problems.size());
  std::vector<bool> done(problems.size(), false);
  std::size_t printed = 0;
  int worst = 0;
  bool runnerFailed = false;
  std::mutex lock;

  const auto printDone = [&] {
    for (; printed < problems.size() && done[printed]; ++printed) {
      const RunOutcome& outcome = outcomes[printed];
      {
        const std::lock_guard console(consoleLock);
        std::cerr << outcome.failures << std::flush;
        std::cout << outcome.summary << std::flush;
      }
      worst = std::max(worst, outcome.status);
      runnerFailed = runnerFailed || outcome.runnerFailed;
    }
  };
  veldor::forEachIndex(
      0, static_cast<std::int32_t>(problems.size()) - 1, options.jobs, [&](std::int32_t index) {
        const std::string& problem = problems[static_cast<std::size_t>(index)];
        RunOutcome outcome = runGuarded(options, problem, several ? problem + ": " : "");
        const std::lock_guard guard(lock);
        outcomes[static_cast<std::size_t>(index)] = std::move(outcome);
        done[static_cast<std::size_t>(index)] = true;
        printDone();
      });
  return runnerFailed ? kExitRunnerFailure : worst;
}

int runCommand(int argc, char** argv) {
  std::string error;
  const std::optional<RunnerOptions> options = parseRunnerOptions(argc, argv, error);
  if (!options) {
    std::cerr << "veldor: " << error << "\n" << commandLineHint();
    return kExitUsage;
  }
  switch (options->action) {
    case RunnerOptions::Action::kHelp:
      std::cout << runnerUsage();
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
    case RunnerOptions::Action::kConvert:
      return convertProblem(options->convertInput, options->convertOutput, std::cout, std::cerr);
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
      } catch (const std::bad_alloc&) {
        throw;
      } catch (const std::exception& failure) {
        error = failure.what();
      }
      break;
    }
  }
  std::cerr << "veldor: " << error << '\n';
  return kExitRunnerFailure;
}

}  // namespace

// Out of memory anywhere, even while the command line is read, is the engine's status 17.
int main(int argc, char** argv) {
  try {
    return runCommand(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "veldor: INTERNAL FAILURE: OUT OF MEMORY\n" << std::flush;
    return VELDOR_STATUS_INTERNAL_FAILURE;
  }
}
