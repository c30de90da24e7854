/*
 * Turns a run's library findings and validation issues into printable lines. checkProblem formats
 * every finding as its item and message; stoppingValues keeps the pointers of the issues that
 * carry one status.
 */
#include "input_checks.h"

#include "run_handle.h"

std::vector<std::string> checkProblem(const veldor_run* run) {
  std::vector<std::string> lines;
  for (const veldor_finding& finding : allRecords(run, veldor_get_findings))
    lines.push_back(std::string(finding.item) + ": " + finding.message);
  return lines;
}

std::vector<std::string> stoppingValues(veldor_run* run, int status) {
  std::vector<std::string> pointers;
  const std::int32_t issues = veldor_validate(run);
  for (std::int32_t i = 1; i <= issues; ++i) {
    veldor_issue issue{};
    issue.size = sizeof issue;
    // size tells the library how much of the struct it may fill; issues that fail to read or have
    // another status are skipped.
    if (veldor_get_issue(run, i, &issue) != 0 || issue.status != status) continue;
    pointers.push_back(
        wholeText(run, [&](char* b, std::size_t c) { return veldor_issue_pointer(run, i, b, c); }));
  }
  return pointers;
}
