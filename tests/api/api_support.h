#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "veldor/veldor_api.h"

namespace veldor::testing {

// A handle that is destroyed with the object.
using RunHandle = std::unique_ptr<veldor_run, decltype(&veldor_run_destroy)>;
inline RunHandle newRun() { return RunHandle(veldor_run_create(), &veldor_run_destroy); }

// Every problem the tests know: the input data files (*.dat) of the shipped examples and of
// every test folder, in name order.
inline std::vector<std::filesystem::path> allProblems() {
  std::vector<std::filesystem::path> problems;
  for (const auto& entry : std::filesystem::directory_iterator(VELDOR_EXAMPLES_DIR))
    if (entry.path().extension() == ".dat") problems.push_back(entry.path());
  for (const auto& entry : std::filesystem::recursive_directory_iterator(VELDOR_TESTS_DIR))
    if (entry.path().extension() == ".dat") problems.push_back(entry.path());
  std::sort(problems.begin(), problems.end());
  return problems;
}

inline std::filesystem::path apiProblem(const char* name) {
  return std::filesystem::path(VELDOR_API_PROBLEMS_DIR) / name;
}
inline std::filesystem::path exampleProblem() {
  return std::filesystem::path(VELDOR_EXAMPLES_DIR) / "square_footing.dat";
}

// Reads and, when the read stops nowhere, analyses a problem file; returns the last status.
inline std::int32_t readAndAnalyse(veldor_run* run, const std::filesystem::path& problem) {
  const std::int32_t status = veldor_read_file(run, problem.string().c_str());
  return status != VELDOR_STATUS_COMPLETED ? status : veldor_analyse(run);
}

// A text of the interface through the size-then-fill convention.
template <typename TextFunction, typename... Arguments>
std::string textOf(TextFunction function, const veldor_run* run, Arguments... arguments) {
  const size_t length = function(run, arguments..., nullptr, 0);
  std::string text(length + 1, '\0');
  function(run, arguments..., text.data(), text.size());
  text.resize(length);
  return text;
}

}  // namespace veldor::testing
