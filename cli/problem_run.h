#pragma once

#include <functional>
#include <string>

#include "runner_options.h"

// What one problem's run leaves for the console.
struct RunOutcome {
  int status = 0;             // the run's status word
  bool runnerFailed = false;  // the runner itself could not work (exit code 3)
  std::string summary;        // for standard output
  std::string failures;       // the runner's failure lines, for standard error
};

// Receives one line of a run's reader trace.
using TraceSink = std::function<void(const std::string& line)>;

// Reads, checks and analyses one input data file through the library and writes its outputs
// (see ProblemFiles) all together once the run is over. The trace goes to trace unless the
// options ask for quiet. Running out of memory anywhere gives status 17 with the earlier
// outputs left as they were.
RunOutcome runProblem(const RunnerOptions& options, const std::string& problemFile,
                      const TraceSink& trace);
