#include "engine/file_setup.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/path_pieces.h"
#include "files/file_reasons.h"
#include "report/format/fixed_line.h"
#include "report/found_value.h"
#include "veldor/veldor.h"

namespace veldor {

namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, kFileRoleCount> kRoleNames = {
    "INPUT DATA FILE", "OUTPUT FILE", "PLOT OUTPUT FILE", "MESSAGE FILE"};
constexpr std::string_view kControlFileName = "names.dat";
constexpr std::size_t kFileNameField = 255;
// The roles in the order their names are checked: the report first, since it opens first.
constexpr std::array<FileRole, kFileRoleCount> kCheckOrder = {FileRole::kReport, FileRole::kInput,
                                                              FileRole::kPlot, FileRole::kMessage};

std::string roleName(FileRole role) {
  return std::string(kRoleNames[static_cast<std::size_t>(role)]);
}

std::size_t index(FileRole role) { return static_cast<std::size_t>(role); }

std::string fileName(const RunControl& control, FileRole role) {
  return std::string(control.fileName(role).trimmed());
}

void reportFailure(std::string_view reason, TextOutput& console, TextOutput* report) {
  const std::string line = "FILE ERROR: " + std::string(reason);
  console.writeLine(line);
  if (report != nullptr) report->writeLine(line);
}

bool holdsControlCharacter(std::string_view name) {
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// Whether two names denote one file: the same completed name, the same name once the
// symbolic links of its existing directories are resolved, or the same existing file.
bool sameFile(const std::string& first, const std::string& second) {
  const std::optional<std::string> a = completeFileName(first);
  const std::optional<std::string> b = completeFileName(second);
  if (a && b && *a == *b) return true;
  std::error_code error;
  const fs::path resolvedFirst = fs::weakly_canonical(first, error);
  if (!error && resolvedFirst == fs::weakly_canonical(second, error) && !error) return true;
  return fs::equivalent(first, second, error) && !error;
}

// The reason a role's name cannot be used at all, or nothing when it can.
std::optional<std::string> nameProblem(const RunControl& control, FileRole role) {
  const std::string nameLine = "THE " + roleName(role) + " NAME ON LINE " +
                               std::to_string(static_cast<int>(role) + 7) + " OF names.dat";
  if (!control.fileNameRead[index(role)]) return nameLine + " WAS NOT READ";
  const std::uint64_t length = control.fileNameLength[index(role)];
  if (length > kFileNameField)
    return nameLine + " HAS " + std::to_string(length) + " CHARACTERS, MORE THAN " +
           std::to_string(kFileNameField);
  const std::string name = fileName(control, role);
  if (holdsControlCharacter(name))
    return nameLine + " HOLDS A CONTROL CHARACTER: \"" + visibleText(name) + "\"";
  if (name.empty()) return nameLine + " IS BLANK";
  if (sameFile(name, std::string(kControlFileName)))
    return "THE " + roleName(role) + " " + name + " IS THE CONTROL FILE names.dat";
  return std::nullopt;
}

std::optional<std::string> clash(const RunControl& control, FileRole role, FileRole other) {
  const std::string name = fileName(control, role);
  const std::string otherName = fileName(control, other);
  if (!sameFile(name, otherName)) return std::nullopt;
  return "THE " + roleName(role) + " " + name + " IS ALSO THE " + roleName(other);
}

// The input must be an existing regular file; an output an existing regular file or a new
// name in an existing directory.
std::optional<std::string> fileProblem(const RunControl& control, FileRole role) {
  const std::string name = fileName(control, role);
  const std::string reason = files::nameReason(name, role == FileRole::kInput);
  if (reason.empty()) return std::nullopt;
  return "THE " + roleName(role) + " " + name + " CANNOT BE OPENED: " + reason;
}

std::optional<std::string> setupProblem(const RunControl& control) {
  for (const FileRole role : kCheckOrder)
    if (std::optional<std::string> problem = nameProblem(control, role)) return problem;
  // The report is checked against the other three first: its heading would destroy them.
  static constexpr std::pair<FileRole, FileRole> kPairs[] = {
      {FileRole::kReport, FileRole::kInput},   {FileRole::kReport, FileRole::kPlot},
      {FileRole::kReport, FileRole::kMessage}, {FileRole::kPlot, FileRole::kInput},
      {FileRole::kMessage, FileRole::kInput},  {FileRole::kMessage, FileRole::kPlot}};
  for (const auto& [role, other] : kPairs)
    if (std::optional<std::string> problem = clash(control, role, other)) return problem;
  for (const FileRole role : kCheckOrder)
    if (std::optional<std::string> problem = fileProblem(control, role)) return problem;
  return std::nullopt;
}

bool openOutput(const RunControl& control, FileRole role, FileOutput& file, FileOpener opener,
                TextOutput& console, TextOutput* report) {
  const std::string name = fileName(control, role);
  errno = 0;
  if (file.open(name, opener)) return true;
  reportFailure("THE " + roleName(role) + " " + name +
                    " CANNOT BE OPENED: " + files::openFailureReason(errno),
                console, report);
  return false;
}

void removeIfCreated(FileOutput& file) {
  if (!file.created() || file.name().empty()) return;
  std::error_code ignored;
  fs::remove(file.name(), ignored);
}

}  // namespace

std::int32_t openReportFile(const RunControl& control, RunFiles& files, TextOutput& console) {
  if (const std::optional<std::string> problem = setupProblem(control)) {
    reportFailure(*problem, console, nullptr);
    return VELDOR_STATUS_FILES_NOT_SET_UP;
  }
  return openOutput(control, FileRole::kReport, files.report, files.opener, console, nullptr)
             ? 0
             : VELDOR_STATUS_FILES_NOT_SET_UP;
}

void writeFileNameEcho(TextOutput& report, const RunControl& control, PathPieces& pieces) {
  pieces = splitFileName(control.fileName(FileRole::kInput).trimmed());
  report.writeLine(FixedLine()
                       .blanks(5)
                       .text("Path to file locations      : ")
                       .trimmed(pieces.drive.view())
                       .trimmed(pieces.directory.view()));
  report.writeLine(FixedLine()
                       .blanks(5)
                       .text("Name of input data file     : ")
                       .trimmed(pieces.baseName.view())
                       .trimmed(pieces.extension.view()));
  pieces = splitFileName(control.fileName(FileRole::kReport).trimmed());
  report.writeLine(FixedLine()
                       .blanks(5)
                       .text("Name of output file         : ")
                       .trimmed(pieces.baseName.view())
                       .trimmed(pieces.extension.view()));
  pieces = splitFileName(control.fileName(FileRole::kPlot).trimmed());
  report.writeLine(FixedLine()
                       .blanks(5)
                       .text("Name of plot output file    : ")
                       .trimmed(pieces.baseName.view())
                       .trimmed(pieces.extension.view()));
}

std::int32_t openDataFiles(const RunControl& control, RunFiles& files, TextOutput& console) {
  const std::string inputName = fileName(control, FileRole::kInput);
  files.input.open(inputName, std::ios::in | std::ios::binary);
  bool opened = files.input.is_open();
  if (!opened) {
    reportFailure("THE INPUT DATA FILE " + inputName +
                      " CANNOT BE OPENED: PERMISSION DENIED OR THE SYSTEM REFUSED TO OPEN IT",
                  console, &files.report);
  }
  opened = opened &&
           openOutput(control, FileRole::kPlot, files.plot, files.opener, console, &files.report);
  opened = opened && openOutput(control, FileRole::kMessage, files.message, files.opener, console,
                                &files.report);
  if (opened) return 0;
  // A run that cannot set up its files leaves no new file behind.
  files.closeAll();
  removeIfCreated(files.message);
  removeIfCreated(files.plot);
  removeIfCreated(files.report);
  return VELDOR_STATUS_FILES_NOT_SET_UP;
}

std::int32_t checkOutputsWritten(const RunFiles& files, TextOutput& console) {
  const std::pair<FileRole, const FileOutput*> outputs[] = {{FileRole::kReport, &files.report},
                                                            {FileRole::kPlot, &files.plot},
                                                            {FileRole::kMessage, &files.message}};
  std::int32_t status = 0;
  for (const auto& [role, file] : outputs) {
    if (!file->failed()) continue;
    console.writeLine(
        "FILE ERROR: THE " + roleName(role) + " " + file->name() +
        " COULD NOT BE WRITTEN COMPLETELY: " + files::writeFailureReason(file->error()));
    status = VELDOR_STATUS_OUTPUT_NOT_WRITTEN;
  }
  return status;
}

}  // namespace veldor
