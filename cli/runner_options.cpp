/*
 * Turns argv into RunnerOptions, or into nothing with a reason in error. "convert" as the first
 * argument is handled alone and takes exactly two names. Every other argument is read in order, as
 * a value-taking option, a flag, --html with an optional file, or an input name. After the loop
 * come the checks that span several options: --names-dir takes no inputs, at least one input is
 * needed, and a per-problem output name allows only one input. The label and the author name may
 * hold no control character, and input "-" has its own rules.
 */
#include "runner_options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

constexpr int kMostJobs = 64;

// The whole text must be read as a number from 1 to kMostJobs: "4x", "0" and "65" are all refused.
bool parseJobs(std::string_view text, int& jobs) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  return error == std::errc() && end == text.data() + text.size() && jobs >= 1 && jobs <= kMostJobs;
}

constexpr std::string_view kStandardInput = "-";

// The match is case-sensitive, so "report.HTML" is not taken as an HTML name.
bool namesAnHtmlFile(std::string_view name) {
  return name.ends_with(".html") || name.ends_with(".htm");
}

// The first control character of a text printed on one line of the report's heading.
std::optional<char> controlCharacterIn(std::string_view text) {
  // Codes below 0x20 and DEL (0x7F) count; bytes of 0x80 and up do not.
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
  // --csv DIR and a bare --html are left out because they put one file per problem, named after
  // it, and so suit many problems.
  return !options.reportFile.empty() || !options.plotFile.empty() || !options.messageFile.empty() ||
         !options.jsonFile.empty() || !options.htmlFile.empty() || !options.mapCsvFile.empty() ||
         !options.mapGeoJsonFile.empty();
}

// Standard input is read once and has no name to put outputs beside: its outputs are the
// ones the options name.
bool checkStandardInput(const RunnerOptions& options, std::string& error) {
  // Counts the "-" inputs; input "-" is the only way to read standard input.
  const auto readers =
      std::count(options.problemFiles.begin(), options.problemFiles.end(), kStandardInput);
  if (readers > 1) {
    error = "standard input (-) can be read only once";
    return false;
  }
  if (readers == 0) return true;
  // A bare --html would need the input's name to put its output beside.
  if (options.html && options.htmlFile.empty()) {
    error = "--html needs a FILE for standard input (-), which has no name to put it beside";
    return false;
  }
  // At least one named output, or a CSV directory, is required, so that an input read from
  // standard input writes something.
  if (!namesOneProblemsFile(options) && options.csvDirectory.empty()) {
    error =
        "standard input (-) has no name to put the outputs beside: name them with -o, -p, -m, "
        "--json, --html FILE, --map-csv, --map-geojson or --csv DIR";
    return false;
  }
  return true;
}

}  // namespace

std::optional<RunnerOptions> parseRunnerOptions(int argc, char** argv, std::string& error) {
  RunnerOptions options;
  // "convert" is recognised only as the first argument and needs exactly two non-empty names after
  // it; no other option is read with it.
  if (argc >= 2 && std::string_view(argv[1]) == "convert") {
    if (argc != 4 || argv[2][0] == '\0' || argv[3][0] == '\0') {
      error = "convert takes an input and an output: veldor convert IN OUT";
      return std::nullopt;
    }
    options.action = RunnerOptions::Action::kConvert;
    options.convertInput = argv[2];
    options.convertOutput = argv[3];
    return options;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Takes the next argument as the option's value and moves i past it, so the value is never
    // read as an input. An empty next argument is refused, but one that starts with '-' is still
    // taken: "-o -q" names the report "-q".
    auto value = [&](std::string& target) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        error = "option " + std::string(argument) + " needs a value";
        return false;
      }
      target = argv[++i];
      return true;
    };
    bool ok = true;
    // Help and version return at once, so the arguments after them are not checked.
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
    } else if (argument == "--map-csv") {
      ok = value(options.mapCsvFile);
    } else if (argument == "--map-geojson") {
      ok = value(options.mapGeoJsonFile);
    } else if (argument == "-q" || argument == "--quiet") {
      // -q and -v set the same flag, so the later of the two on the command line wins.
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
      // Only the exact "--html" is 6 characters long, so anything longer here is "--html=FILE". A
      // bare "--html=" leaves an empty name, which fails the extension check.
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
      // Sets the action at once; the check that no input is given waits until every argument is
      // read.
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
  // A per-problem output name would be written by each problem in turn, so it is refused with more
  // than one input.
  if (options.problemFiles.size() > 1 && namesOneProblemsFile(options)) {
    error =
        "-o, -p, -m, --json, --html FILE, --map-csv and --map-geojson name the files of one "
        "problem, but " +
        std::to_string(options.problemFiles.size()) + " input data files are given";
    return std::nullopt;
  }
  // Both texts are checked the same way, each paired with the option name used in the message.
  for (const auto& [text, option] : {std::pair{&options.versionLabel, "-l/--label"},
                                     std::pair{&options.preparedBy, "-b/--prepared-by"}}) {
    if (const std::optional<char> c = controlCharacterIn(*text)) {
      error = std::string(option) + " holds " + controlCharacterName(*c) +
              ", but it is printed on one line of the report's heading";
      return std::nullopt;
    }
  }
  // The standard-input rules come last, once every option is known.
  return checkStandardInput(options, error) ? std::optional(options) : std::nullopt;
}
