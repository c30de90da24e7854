#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asks the runner to do.
struct RunnerOptions {
  enum class Action { kRunProblems, kRunNamesDirectory, kConvert, kHelp, kVersion };
  Action action = Action::kRunProblems;
  std::vector<std::string> problemFiles;  // the input data files; "-" for standard input
  std::string namesDirectory;
  std::string convertInput;  // veldor convert IN OUT
  std::string convertOutput;
  std::string reportFile;      // blank: beside the problem, extension .out
  std::string plotFile;        // blank: extension .plt
  std::string messageFile;     // blank: extension .msg
  std::string jsonFile;        // blank: no results document
  std::string csvDirectory;    // blank: no CSV tables
  std::string mapCsvFile;      // blank: no CSV of the map
  std::string mapGeoJsonFile;  // blank: no GeoJSON of the map
  std::string versionLabel = VELDOR_VERSION;
  std::string preparedBy;
  bool verbose = false;  // the reader's trace on standard error
  int jobs = 1;          // problems analysed at the same time
  bool html = false;     // also write the HTML report
  std::string htmlFile;  // blank: extension .html
};

// The options of argv, or nothing with the reason in error.
std::optional<RunnerOptions> parseRunnerOptions(int argc, char** argv, std::string& error);
