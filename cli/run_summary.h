#pragma once

#include <string>
#include <vector>

#include "veldor/veldor_api.h"

// The answer of one run for the engineer, on standard output: the status and its meaning,
// the data error of a stop, the checks of the data, the settlement of every point with the
// largest marked, what the curve-range warnings mean, and the files written.
struct RunReport {
  std::string problem;  // the input data file as given
  int status = 0;
  std::vector<std::string> checks;
  std::vector<std::string> places;   // the JSON pointers of the values that stopped the run
  std::vector<std::string> written;  // "report:   NAME", ...
};

std::string summaryText(const veldor_run* run, const RunReport& report);
