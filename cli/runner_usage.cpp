/*
 * Builds the runner's help text and the shorter hint shown after a command-line error. The help
 * joins the usage lines, the fixed description and option list, and a sentence on the exit status.
 * That sentence is built from the status table's run stops and the runner's own exit codes, then
 * wrapped to kHelpWidth columns. The hint gives only the usage lines and points to --help.
 */
#include "runner_usage.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "status/status_table.h"

namespace {

constexpr std::string_view kDescriptionAndOptions =
    "\n"
    "Runs a foundation-settlement analysis of each input data file PROBLEM.dat, writes the\n"
    "report PROBLEM.out, the plot file PROBLEM.plt and the message file PROBLEM.msg beside\n"
    "it, and prints a summary: the status, the settlement of every point, the warnings of\n"
    "the analysis and the checks of the data. An input must be a regular file; - reads the\n"
    "problem from standard input and writes only the outputs that -o, -p, -m, --json,\n"
    "--html FILE and --csv name (--csv writes points.csv, profiles.csv, sublayers.csv,\n"
    "contact_pressures.csv and time_settlements.csv for it).\n"
    "A name ending in .json is a JSON problem document (docs/problem_format.md), run in\n"
    "the same way; any other name is an input data file.\n"
    "\n"
    "veldor convert IN OUT converts a problem between the two formats by the names'\n"
    "extensions (.json or any other), also to the same format to tidy it. An input that\n"
    "stops on its read, or a problem OUT's format cannot hold, writes nothing.\n"
    "\n"
    "options:\n"
    "  -o, --report FILE       write the report to FILE (one problem only)\n"
    "  -p, --plot FILE         write the plot file to FILE (one problem only)\n"
    "  -m, --messages FILE     write the message file to FILE (one problem only)\n"
    "      --json FILE         write the results as JSON to FILE (one problem only)\n"
    "      --map-csv FILE      write the map's final settlements as CSV to FILE, a row per\n"
    "                          point (one problem only; only a header without a map)\n"
    "      --map-geojson FILE  write the map's settlement bands as GeoJSON to FILE (one\n"
    "                          problem only; no features without a map)\n"
    "      --csv DIR           write PROBLEM.points.csv, PROBLEM.profiles.csv,\n"
    "                          PROBLEM.sublayers.csv (only a header for a classic problem)\n"
    "                          PROBLEM.contact_pressures.csv (only a header without\n"
    "                          rigid footings) and PROBLEM.time_settlements.csv (only a\n"
    "                          header for a problem that asks for no time) into DIR\n"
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
    "\n";

constexpr std::size_t kHelpWidth = 88;

// The words of a text, split at its blanks, after those already in words.
void appendWords(std::vector<std::string>& words, std::string_view text) {
  // Blanks in a row give empty words: "a  b" gives "a", "" and "b". A text without a blank is
  // taken whole as one word.
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    words.emplace_back(text.substr(0, blank));
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
  }
}

// The exit-status sentence as words that a line never splits: the worst status word with
// which a run stops, each with its label, and the runner's own codes.
std::vector<std::string> exitStatusWords() {
  // Builds the exit-status sentence as a list of words. Each stop's value and label stay one word,
  // so a label's own blanks never split across lines.
  std::vector<std::string> words;
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal + std::string.
  std::string opening = "exit status: ";
  opening.append(std::to_string(veldor::status::kCompleted))
      .append(" when every run completed; otherwise the worst status word");
  appendWords(words, opening);
  const auto stops = veldor::status::runStops();
  for (std::size_t i = 0; i < stops.size(); ++i) {
    // The first stop opens the parenthesis and the last closes it with "),", so the list reads "(V
    // label, ..., V label),". With no stops, neither parenthesis appears.
    std::string word = i == 0 ? "(" : "";
    word.append(std::to_string(stops[i].value)).append(" ").append(stops[i].label);
    word.append(i + 1 == stops.size() ? ")," : ",");
    words.push_back(word);
  }
  std::string closing = std::to_string(kExitUsage);
  closing.append(" for a command-line error, ")
      .append(std::to_string(kExitRunnerFailure))
      .append(" when the runner itself cannot work.");
  appendWords(words, closing);
  return words;
}

// The words on lines of at most kHelpWidth characters, one blank between two on a line.
std::string wrapped(const std::vector<std::string>& words) {
  std::string lines;
  std::size_t lineStart = 0;
  for (const std::string& word : words) {
    // Tells whether the current line has any text yet; lineStart is where that line begins in
    // lines.
    const bool lineStarted = lines.size() > lineStart;
    // A word goes on a new line when the line, one blank and the word would pass 88 characters.
    // Example: 80 + 1 + 8 = 89 breaks. A word longer than 88 is still placed whole, alone on its
    // line.
    if (lineStarted && lines.size() - lineStart + 1 + word.size() > kHelpWidth) {
      lines += '\n';
      lineStart = lines.size();
    } else if (lineStarted) {
      lines += ' ';
    }
    lines += word;
  }
  // Every line ends in a line break, the last one included.
  return lines + '\n';
}

}  // namespace

// The three parts are joined in order with no separator; each fixed part ends in its own line
// breaks.
std::string runnerUsage() {
  return std::string(kUsageLines) + std::string(kDescriptionAndOptions) +
         wrapped(exitStatusWords());
}

// The usage lines are shared with the full help.
std::string commandLineHint() {
  return std::string(kUsageLines) + "veldor --help lists the options.\n";
}
