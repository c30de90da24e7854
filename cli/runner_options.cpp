#include "runner_options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

const char* const kRunnerUsage =
    "usage: veldor [options] PROBLEM.dat [PROBLEM.dat ...]\n"
    "       veldor [options] - < PROBLEM.dat\n"
    "       veldor --names-dir DIR\n"
    "\n"
    "Runs a foundation-settlement analysis of each input data file PROBLEM.dat, writes the\n"
    "report PROBLEM.out, the plot file PROBLEM.plt and the message file PROBLEM.msg beside\n"
    "it, and prints a summary: the status, the settlement of every point, the curve-range\n"
    "warnings and the checks of the data. An input must be a regular file; - reads the\n"
    "problem from standard input and writes only the outputs that -o, -p, -m, --json,\n"
    "--html FILE and --csv name (--csv writes points.csv and profiles.csv for it).\n"
    "\n"
    "options:\n"
    "  -o, --report FILE       write the report to FILE (one problem only)\n"
    "  -p, --plot FILE         write the plot file to FILE (one problem only)\n"
    "  -m, --messages FILE     write the message file to FILE (one problem only)\n"
    "      --json FILE         write the results as JSON to FILE (one problem only)\n"
    "      --csv DIR           write PROBLEM.points.csv and PROBLEM.profiles.csv into DIR\n"
    "  -v, --verbose           echo the values read to standard error\n"
    "  -q, --quiet             echo nothing to standard error but failures (the default)\n"
    "  -j, --jobs N            analyse up to N problems at the same time (default 1)\n"
    "  -l, --label TEXT        version label printed in the banner (12 characters)\n"
    "  -b, --prepared-by NAME  name printed under \"This model was prepared by:\"\n"
    "      --html [FILE]       also write the HTML report (plan, contours, profiles) to FILE,\n"
    "                          a name ending in .html or .htm (default PROBLEM.html)\n"
    "      --names-dir DIR     run the names.dat already in DIR, as a host application does\n"
    "  -h, --help              show this help\n"
    "      --version           show the runner's version\n"
    "\n"
    "Outputs are written whole or not at all, and only as regular files or new names: a\n"
    "symbolic link stands for the file it leads to. Nothing is written when an output would\n"
    "replace an input, another output of the same run or an output of another problem of the\n"
    "command line (two problems of one name with --csv, or one problem given twice).\n"
    "\n"
    "exit status: 0 when every run completed; otherwise the worst status word (10 files,\n"
    "11 curve points, 12 area checks, 13 zero pressure, 14 unreadable input, 15 input out\n"
    "of range, 16 output not written, 17 internal failure), 2 for a command-line error,\n"
    "3 when the runner itself cannot work.\n";

namespace {

constexpr int kMostJobs = 64;

bool parseJobs(std::string_view text, int& jobs) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  return error == std::errc() && end == text.data() + text.size() && jobs >= 1 && jobs <= kMostJobs;
}

constexpr std::string_view kStandardInput = "-";

bool namesAnHtmlFile(std::string_view name) {
  return name.ends_with(".html") || name.ends_with(".htm");
}

// The first control character of a text printed on one line of the report's heading.
std::optional<char> controlCharacterIn(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return c;
  return std::nullopt;
}

// A control character in words.
std::string controlCharacterName(char c) {
  switch (c) {
    case '\n':
      return "a line break";
    case '\r':
      return "a carriage return";
    case '\t':
      return "a tab";
    default:
      return "the control character " + std::to_string(static_cast<unsigned char>(c));
  }
}

// Options that name one file of one problem.
bool namesOneProblemsFile(const RunnerOptions& options) {
  return !options.reportFile.empty() || !options.plotFile.empty() || !options.messageFile.empty() ||
         !options.jsonFile.empty() || !options.htmlFile.empty();
}

// Standard input is read once and has no name to put outputs beside: its outputs are the
// ones the options name.
bool checkStandardInput(const RunnerOptions& options, std::string& error) {
  const auto readers =
      std::count(options.problemFiles.begin(), options.problemFiles.end(), kStandardInput);
  if (readers > 1) {
    error = "standard input (-) can be read only once";
    return false;
  }
  if (readers == 0) return true;
  if (options.html && options.htmlFile.empty()) {
    error = "--html needs a FILE for standard input (-), which has no name to put it beside";
    return false;
  }
  if (!namesOneProblemsFile(options) && options.csvDirectory.empty()) {
    error =
        "standard input (-) has no name to put the outputs beside: name them with -o, -p, -m, "
        "--json, --html FILE or --csv DIR";
    return false;
  }
  return true;
}

}  // namespace

std::optional<RunnerOptions> parseRunnerOptions(int argc, char** argv, std::string& error) {
  RunnerOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    auto value = [&](std::string& target) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        error = "option " + std::string(argument) + " needs a value";
        return false;
      }
      target = argv[++i];
      return true;
    };
    bool ok = true;
    if (argument == "-h" || argument == "--help") {
      options.action = RunnerOptions::Action::kHelp;
      return options;
    } else if (argument == "--version") {
      options.action = RunnerOptions::Action::kVersion;
      return options;
    } else if (argument == "-o" || argument == "--report") {
      ok = value(options.reportFile);
    } else if (argument == "-p" || argument == "--plot") {
      ok = value(options.plotFile);
    } else if (argument == "-m" || argument == "--messages") {
      ok = value(options.messageFile);
    } else if (argument == "--json") {
      ok = value(options.jsonFile);
    } else if (argument == "--csv") {
      ok = value(options.csvDirectory);
    } else if (argument == "-q" || argument == "--quiet") {
      options.verbose = false;
    } else if (argument == "-v" || argument == "--verbose") {
      options.verbose = true;
    } else if (argument == "-j" || argument == "--jobs") {
      std::string jobs;
      ok = value(jobs);
      if (ok && !parseJobs(jobs, options.jobs)) {
        error = "the number of jobs must be a whole number from 1 to " + std::to_string(kMostJobs) +
                ", not " + jobs;
        return std::nullopt;
      }
    } else if (argument == "-l" || argument == "--label") {
      ok = value(options.versionLabel);
    } else if (argument == "-b" || argument == "--prepared-by") {
      ok = value(options.preparedBy);
    } else if (argument == "--html" || argument.starts_with("--html=")) {
      options.html = true;
      if (argument.size() > 6) {
        options.htmlFile = argument.substr(7);
        if (!namesAnHtmlFile(options.htmlFile)) {
          error = "the HTML report's name must end in .html or .htm, not " + options.htmlFile;
          return std::nullopt;
        }
      } else if (i + 1 < argc && namesAnHtmlFile(argv[i + 1])) {
        options.htmlFile = argv[++i];
      }
    } else if (argument == "--names-dir") {
      ok = value(options.namesDirectory);
      options.action = RunnerOptions::Action::kRunNamesDirectory;
    } else if (argument.size() > 1 && argument[0] == '-') {
      error = "unknown option " + std::string(argument);
      return std::nullopt;
    } else {
      options.problemFiles.emplace_back(argument);
    }
    if (!ok) return std::nullopt;
  }
  if (options.action == RunnerOptions::Action::kRunNamesDirectory) {
    if (!options.problemFiles.empty()) {
      error = "--names-dir takes no input data file";
      return std::nullopt;
    }
    return options;
  }
  if (options.problemFiles.empty()) {
    error = "no input data file given";
    return std::nullopt;
  }
  if (options.problemFiles.size() > 1 && namesOneProblemsFile(options)) {
    error = "-o, -p, -m, --json and --html FILE name the files of one problem, but " +
            std::to_string(options.problemFiles.size()) + " input data files are given";
    return std::nullopt;
  }
  for (const auto& [text, option] : {std::pair{&options.versionLabel, "-l/--label"},
                                     std::pair{&options.preparedBy, "-b/--prepared-by"}}) {
    if (const std::optional<char> c = controlCharacterIn(*text)) {
      error = std::string(option) + " holds " + controlCharacterName(*c) +
              ", but it is printed on one line of the report's heading";
      return std::nullopt;
    }
  }
  return checkStandardInput(options, error) ? std::optional(options) : std::nullopt;
}
