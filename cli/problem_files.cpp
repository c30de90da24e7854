#include "problem_files.h"

#include <cctype>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

fs::path absoluteName(const fs::path& name) { return fs::absolute(name).lexically_normal(); }

fs::path withExtension(fs::path name, const char* extension) {
  name.replace_extension(extension);
  return name;
}

// The file a name reaches, for comparing two names.
fs::path identity(const fs::path& name) {
  std::error_code status;
  fs::path resolved = fs::weakly_canonical(name, status);
  return status ? name : resolved;
}

}  // namespace

ProblemFiles resolveProblemFiles(const RunnerOptions& options, const std::string& problemFile) {
  ProblemFiles files;
  files.input = absoluteName(problemFile);
  auto add = [&](const char* role, const fs::path& name) {
    files.outputs.push_back({role, name, name});
  };
  auto chosenOr = [&](const std::string& chosen, const char* extension) {
    return chosen.empty() ? withExtension(files.input, extension) : absoluteName(chosen);
  };
  add("report", chosenOr(options.reportFile, ".out"));
  add("plot", chosenOr(options.plotFile, ".plt"));
  add("messages", chosenOr(options.messageFile, ".msg"));
  if (!options.jsonFile.empty()) add("JSON", absoluteName(options.jsonFile));
  if (options.html) add("HTML", chosenOr(options.htmlFile, ".html"));
  if (!options.csvDirectory.empty()) {
    const fs::path folder = absoluteName(options.csvDirectory);
    const std::string stem = files.input.stem().string();
    add("points CSV", folder / (stem + ".points.csv"));
    add("profiles CSV", folder / (stem + ".profiles.csv"));
  }
  return files;
}

namespace {

// Whether a name reaches the runner's own standard output or error (as /dev/stdout does):
// renaming a file onto it would replace what the runner has printed.
bool isOwnConsole(const fs::path& name) {
#ifdef _WIN32
  (void)name;
  return false;
#else
  struct stat file {};
  if (::stat(name.c_str(), &file) != 0) return false;
  for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat console {};
    if (::fstat(stream, &console) == 0 && console.st_dev == file.st_dev &&
        console.st_ino == file.st_ino)
      return true;
  }
  return false;
#endif
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::vector<std::string> fileErrors(ProblemFiles& files) {
  std::vector<std::string> errors;
  std::error_code status;
  const fs::file_status input = fs::status(files.input, status);
  const std::string inputName = "THE INPUT DATA FILE " + files.input.string();
  if (!fs::exists(input))
    errors.push_back(inputName + " CANNOT BE OPENED: IT DOES NOT EXIST");
  else if (fs::is_directory(input))
    errors.push_back(inputName + " CANNOT BE OPENED: IT IS A FOLDER");

  std::vector<std::pair<std::string, fs::path>> reached{{"INPUT DATA", identity(files.input)}};
  for (OutputFile& output : files.outputs) {
    const std::string role = upper(output.role);
    const std::string what = "THE " + role + " FILE " + output.name.string();
    const fs::file_status kind = fs::status(output.name, status);
    if (fs::exists(kind)) {
      if (!fs::is_regular_file(kind) || isOwnConsole(output.name)) {
        errors.push_back(what + " CANNOT BE WRITTEN: IT IS NEITHER A REGULAR FILE NOR A NEW NAME");
        continue;
      }
      // Write through a symbolic link to the file it leads to, as the engine does.
      output.target = fs::canonical(output.name, status);
      if (status) output.target = output.name;
    } else if (!fs::is_directory(output.name.parent_path(), status)) {
      errors.push_back(what + " CANNOT BE WRITTEN: ITS FOLDER DOES NOT EXIST");
      continue;
    }
    const fs::path same = identity(output.target);
    for (const auto& [other, file] : reached) {
      if (file == same) errors.push_back(what + " IS ALSO THE " + other + " FILE");
    }
    reached.emplace_back(role, same);
  }
  return errors;
}

const OutputFile* outputFor(const ProblemFiles& files, const std::string& role) {
  for (const OutputFile& output : files.outputs)
    if (output.role == role) return &output;
  return nullptr;
}
