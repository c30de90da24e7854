/*
 * Works out the absolute input and output names of each problem and checks them before anything is
 * read. resolveProblemFiles builds the ordered output list from the options. fileErrors checks one
 * problem's list, filling each output's target and comparing every file with those before it.
 * filesSharedByProblems resolves every problem again and reports outputs that reach another
 * problem's files, comparing names by the file they resolve to.
 */
#include "problem_files.h"

#include <cctype>
#include <initializer_list>
#include <map>
#include <system_error>

#include "files/file_error.h"
#include "files/file_reasons.h"
#include "files/output_target.h"
#include "files/same_file.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kStandardInput = "-";

// lexically_normal drops . and .. parts without touching the disk, so a/./b and a/c/../b give one
// name.
fs::path absoluteName(const fs::path& name) { return fs::absolute(name).lexically_normal(); }

fs::path withExtension(fs::path name, const char* extension) {
  name.replace_extension(extension);
  return name;
}

// The file a name reaches, for comparing names.
fs::path identity(const fs::path& name) {
  std::error_code status;
  // weakly_canonical resolves links in the part that exists; on an error the name is compared as
  // given.
  fs::path resolved = fs::weakly_canonical(name, status);
  return status ? name : resolved;
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string fileRoleName(const std::string& role) { return upper(role) + " FILE"; }

ProblemFiles resolveProblemFiles(const RunnerOptions& options, const std::string& problemFile) {
  ProblemFiles files;
  files.given = problemFile;
  const bool standardInput = problemFile == kStandardInput;
  if (!standardInput) files.input = absoluteName(problemFile);
  auto add = [&](const char* role, const fs::path& name) {
    // name and target start out equal; fileErrors later replaces target with the file actually
    // written.
    files.outputs.push_back({role, name, name});
  };
  // A name the options give, else one beside the input; none beside standard input.
  auto chosenOr = [&](const char* role, const std::string& chosen, const char* extension) {
    if (!chosen.empty())
      add(role, absoluteName(chosen));
    else if (!standardInput)
      add(role, withExtension(files.input, extension));
  };
  chosenOr("report", options.reportFile, ".out");
  chosenOr("plot", options.plotFile, ".plt");
  chosenOr("messages", options.messageFile, ".msg");
  // JSON, map CSV and map GeoJSON have no default name, so they are written only when named.
  if (!options.jsonFile.empty()) add("JSON", absoluteName(options.jsonFile));
  // When HTML is asked for but not named, it falls back to a name beside the input.
  if (options.html) chosenOr("HTML", options.htmlFile, ".html");
  if (!options.mapCsvFile.empty()) add("map CSV", absoluteName(options.mapCsvFile));
  if (!options.mapGeoJsonFile.empty()) add("map GeoJSON", absoluteName(options.mapGeoJsonFile));
  if (!options.csvDirectory.empty()) {
    const fs::path folder = absoluteName(options.csvDirectory);
    // For example, input /data/site.dat gives FOLDER/site.points.csv, while standard input gives
    // FOLDER/points.csv.
    const std::string prefix = standardInput ? "" : files.input.stem().string() + ".";
    add("points CSV", folder / (prefix + "points.csv"));
    add("profiles CSV", folder / (prefix + "profiles.csv"));
    add("sublayers CSV", folder / (prefix + "sublayers.csv"));
    add("contact pressures CSV", folder / (prefix + "contact_pressures.csv"));
    add("time settlements CSV", folder / (prefix + "time_settlements.csv"));
  }
  return files;
}

namespace {

// Whether a name reaches one of the runner's own standard streams (as /dev/stdout does).
bool reachesOwnStream(const fs::path& name, std::initializer_list<int> streams) {
#ifdef _WIN32
  (void)name;
  (void)streams;
  return false;
#else
  struct stat file {};
  // A name that cannot be stat-ed, such as a new file, reaches no stream.
  if (::stat(name.c_str(), &file) != 0) return false;
  for (const int stream : streams) {
    struct stat opened {};
    // Device and inode together identify a file; a stream that cannot be fstat-ed is skipped.
    if (::fstat(stream, &opened) == 0 && opened.st_dev == file.st_dev &&
        opened.st_ino == file.st_ino)
      return true;
  }
  return false;
#endif
}

// Why the input cannot be read: it must be an existing regular file. A link to the runner's
// own standard input (/dev/stdin, /dev/fd/0) has no folder to put the outputs in: /dev.
std::string inputReason(const fs::path& input) {
  std::error_code ignored;
  // Only a symbolic link that reaches this process's stream 0 gets its own reason; every other
  // name goes to the general name check.
  if (fs::is_symlink(fs::symlink_status(input, ignored)) && reachesOwnStream(input, {0}))
    return "IT IS THE RUNNER'S OWN STANDARD INPUT: GIVE - TO READ IT";
  return veldor::files::nameReason(input, true);
}

}  // namespace

std::vector<std::string> fileErrors(ProblemFiles& files) {
  std::vector<std::string> errors;
  if (!files.fromStandardInput()) {
    const std::string reason = inputReason(files.input);
    if (!reason.empty())
      errors.push_back(
          veldor::files::cannotBeOpened("INPUT DATA FILE", files.input.string(), reason).message());
  }
  // Holds each file checked so far with its role, so each output is compared with the input and
  // with every earlier output.
  std::vector<std::pair<std::string, fs::path>> reached;
  if (!files.fromStandardInput()) reached.emplace_back("INPUT DATA FILE", files.input);
  for (OutputFile& output : files.outputs) {
    const std::string role = fileRoleName(output.role);
    const std::string name = output.name.string();
    veldor::files::OutputTarget target = veldor::files::outputTarget(output.name);
    // Renaming a file onto the runner's console would replace what it has printed.
    if (target.reason.empty() && reachesOwnStream(output.name, {1, 2}))
      target.reason = "IT IS THE RUNNER'S OWN STANDARD OUTPUT OR ERROR";
    // An output with a reason is reported and left out of the duplicate checks below; its target
    // stays the name as given.
    if (!target.reason.empty()) {
      errors.push_back(veldor::files::cannotBeOpened(role, name, target.reason).message());
      continue;
    }
    output.target = target.file;
    for (const auto& [other, file] : reached) {
      // Targets are compared, so a link that leads to the input collides with the input itself.
      if (veldor::files::sameFile(output.target, file))
        errors.push_back(veldor::files::alsoAnotherRole(role, name, other).message());
    }
    // The output is added even after a collision, so a third role on the same file reports both
    // earlier ones.
    reached.emplace_back(role, output.target);
  }
  return errors;
}

std::vector<std::string> filesSharedByProblems(const RunnerOptions& options) {
  struct Holder {
    std::size_t problem;
    std::string role;
  };
  std::vector<ProblemFiles> problems;
  for (const std::string& problem : options.problemFiles)
    problems.push_back(resolveProblemFiles(options, problem));
  // Every input first, so that an output meets each input whatever the order.
  std::map<fs::path, Holder> holders;
  // emplace keeps the first holder, so two problems that share one input are not reported here.
  for (std::size_t p = 0; p < problems.size(); ++p)
    if (!problems[p].fromStandardInput())
      holders.emplace(identity(problems[p].input), Holder{p, "INPUT DATA FILE"});
  std::vector<std::string> errors;
  for (std::size_t p = 0; p < problems.size(); ++p) {
    for (const OutputFile& output : problems[p].outputs) {
      const std::string role = fileRoleName(output.role);
      // A failed emplace returns the existing holder. For example, if problem 1 writes a.out and
      // problem 0 reads a.out as its input, one error names both.
      const auto [held, isNew] = holders.emplace(identity(output.name), Holder{p, role});
      const Holder& other = held->second;
      // Collisions inside a single problem are left to fileErrors.
      if (isNew || other.problem == p) continue;
      errors.push_back(
          veldor::files::alsoAnotherRole(role, output.name.string() + " OF " + problems[p].given,
                                         other.role + " OF " + problems[other.problem].given)
              .message());
    }
  }
  return errors;
}

// Returns the first match in output order, or null when the options asked for no such output.
const OutputFile* outputFor(const ProblemFiles& files, const std::string& role) {
  for (const OutputFile& output : files.outputs)
    if (output.role == role) return &output;
  return nullptr;
}
