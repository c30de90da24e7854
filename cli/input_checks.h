#pragma once

#include <string>
#include <vector>

#include "veldor/veldor_api.h"

// The library's checks of the data read into run, one line each as the runner prints them:
// "layer 2: its thickness factor ...". The checks change nothing in the run.
std::vector<std::string> checkProblem(const veldor_run* run);

// The JSON pointers of the values of the problem in run that stop its analysis with status,
// e.g. "/layers/1/curve".
std::vector<std::string> stoppingValues(veldor_run* run, int status);
