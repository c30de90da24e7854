#include "input_checks.h"

#include "run_handle.h"

std::vector<std::string> checkProblem(const veldor_run* run) {
  std::vector<std::string> lines;
  for (const veldor_finding& finding : allRecords(run, veldor_get_findings))
    lines.push_back(std::string(finding.item) + ": " + finding.message);
  return lines;
}
